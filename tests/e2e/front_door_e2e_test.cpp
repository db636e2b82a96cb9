// What every program answers at its front door, before it does anything: its help,
// its version, and too many words, which end it before a byte reaches the terminal.
// One row per program.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <sstream>

#include "common/escaped.h"
#include "common/program_run.h"
#include "common/temp_folder.h"
#include "pty_terminal.h"

namespace {

using testsupport::escaped;

// One row of the table that the help, version and too-many-words tests loop over. The text in
// too_many_words is matched as a prefix on a pipe, and after with_crlf on a pseudo-terminal, so it
// is written with plain "\n".
struct Program {
    std::string name;
    std::string path;
    std::string too_many_words;  // how the error output of 31 words begins
    int too_many_status;
};

// The table is built on the first call and shared by the tests after that. A new row puts its
// program through every loop over programs(), and the painter's help must then list it too.
const std::vector<Program>& programs() {
    static const std::vector<Program> p = {
        {"painter", PAINTER, "\nTOO MANY ARGS\n", 255},
        {"formrun", FORMRUN, "\nTOO MANY ARGS\n", 255},
        {"vrmconv", VRMCONV, "\nTOO MANY ARGS\n", 255},
        {"vrmexport", VRMEXPORT, "vrmexport: one design at a time: 'w1' and 'w2'\nusage: vrmexport NAME", 2},
        {"vrmimport", VRMIMPORT, "vrmimport: one file and one design name, not 31 names\nusage: vrmimport FILE", 2},
    };
    return p;
}

// Programs the painter's help names that have no front door of this kind.
const std::vector<std::string> kOtherPrograms = {"screendemo"};

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), thus one column per code
// point: "é" is C3 A9 and counts 1. A double-width or combining character would also count 1.
std::size_t columns(std::string_view utf8_line) {
    std::size_t n = 0;
    for (const char c : utf8_line) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

// A final newline adds no empty line, but blank lines inside the text are kept: "a\n\nb\n" gives
// "a", "" and "b".
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The terminal driver turns each "\n" a program writes into "\r\n", so text expected from a
// pseudo-terminal goes through here first. The input must hold bare newlines: a "\r\n" in it would
// come out as "\r\r\n".
std::string with_crlf(const std::string& s) {
    std::string out;
    for (const char c : s) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return out;
}

TEST(FrontDoor, HelpFitsEightyColumns) {
    for (const Program& p : programs()) {
        for (const char* option : {"--help", "-h"}) {
            SCOPED_TRACE(p.name + " " + option);
            const auto r = testsupport::run_program({p.path, option});
            EXPECT_EQ(r.status, 0);
            EXPECT_EQ(r.err, "");
            // The space after the name makes the match end at the whole name, with something
            // following it on the usage line.
            EXPECT_TRUE(r.out.starts_with("usage: " + p.name + " ")) << r.out;
            EXPECT_TRUE(r.out.ends_with("\n"));
            for (const std::string& line : lines_of(r.out)) EXPECT_LE(columns(line), 80u) << line;
        }
    }
}

TEST(FrontDoor, VersionNamesTheProgram) {
    for (const Program& p : programs()) {
        SCOPED_TRACE(p.name);
        const auto r = testsupport::run_program({p.path, "--version"});
        EXPECT_EQ(r.status, 0);
        // TP_VERSION has to be a string literal, since it is joined to its neighbours at compile
        // time.
        EXPECT_EQ(r.out, p.name + " " TP_VERSION "\n");
        EXPECT_EQ(r.err, "");
    }
}

TEST(FrontDoor, TooManyWordsEndItBeforeAnyTerminalByte) {
    std::vector<std::string> words;
    // The rows depend on these words: vrmexport's text quotes 'w1' and 'w2', and vrmimport's gives
    // the count, 31. Change the loop and those rows must change with it.
    for (int i = 1; i <= 31; ++i) words.push_back("w" + std::to_string(i));
    for (const Program& p : programs()) {
        SCOPED_TRACE(p.name);
        testsupport::TempFolder folder;
        std::vector<std::string> argv = {p.path};
        argv.insert(argv.end(), words.begin(), words.end());

        // On pipes the two output streams can be checked apart; the pseudo-terminal below delivers
        // both as one.
        const auto piped = testsupport::run_program(argv);
        EXPECT_EQ(piped.status, p.too_many_status);
        EXPECT_TRUE(piped.err.starts_with(p.too_many_words)) << escaped(piped.err);
        EXPECT_EQ(piped.out, "");

        tp::PtyTerminal term({argv, {}, folder.path()});
        const auto status = term.wait_exit();
        // The status is dereferenced only if there is one, and WEXITSTATUS means something only
        // after a normal exit. A failure here leaves the whole test, so the remaining programs are
        // not tried.
        ASSERT_TRUE(status && WIFEXITED(*status));
        EXPECT_EQ(WEXITSTATUS(*status), p.too_many_status);
        EXPECT_TRUE(term.output().starts_with(with_crlf(p.too_many_words))) << escaped(term.output());
        EXPECT_EQ(term.output().find('\x1b'), std::string::npos) << "the terminal untouched: " << escaped(term.output());
        // Looked at after both runs, so a file left by either one fails it.
        EXPECT_EQ(folder.names(), std::vector<std::string>{}) << "nothing made";
    }
}

// The programs of one design name: a word that is no option, a second name or none
// give the usage on the standard error before a byte reaches the terminal.
TEST(FrontDoor, WordsThatNameNoDesignEndItBeforeAnyTerminalByte) {
    const struct {
        std::string name;
        std::string path;
        std::string no_name;  // what comes before the usage when no name is given
    } one_name[] = {
        {"painter", PAINTER, "\nABORT:- \nMISSING SCREEN NAME \n"},
        {"formrun", FORMRUN, "formrun: no design name\n"},
        {"vrmconv", VRMCONV, "\nABORT:- \nNO FILE SPECIFIED  \n"},
    };
    for (const auto& p : one_name) {
        const std::string usage = "usage: " + p.name + " NAME\n";
        // Built anew for each program because every expected text carries its name. These are
        // whole texts, compared for equality, not prefixes as in the table above.
        const struct {
            std::vector<std::string> words;
            int status;
            std::string err;
        } cases[] = {
            {{"--bogus"}, 2, p.name + ": unknown option --bogus\n" + usage},
            {{"-x", "FORM"}, 2, p.name + ": unknown option -x\n" + usage},
            {{"FORM", "--format=png"}, 2, p.name + ": unknown option --format\n" + usage},
            {{"FORM", "OTHER"}, 2, p.name + ": one name at a time: 'FORM' and 'OTHER'\n" + usage},
            {{"--", "-a", "-b"}, 2, p.name + ": one name at a time: '-a' and '-b'\n" + usage},
            {{}, 255, p.no_name + usage},
            {{"--"}, 255, p.no_name + usage},
            {{""}, 255, p.no_name + usage},
        };
        for (const auto& c : cases) {
            std::vector<std::string> argv = {p.path};
            argv.insert(argv.end(), c.words.begin(), c.words.end());
            SCOPED_TRACE(p.name + " with " + std::to_string(c.words.size()) + " words: " + escaped(c.err));
            testsupport::TempFolder folder;
            const auto piped = testsupport::run_program(argv);
            EXPECT_EQ(piped.status, c.status);
            EXPECT_EQ(piped.err, c.err);
            EXPECT_EQ(piped.out, "");

            tp::PtyTerminal term({argv, {}, folder.path()});
            const auto status = term.wait_exit();
            ASSERT_TRUE(status && WIFEXITED(*status));
            EXPECT_EQ(WEXITSTATUS(*status), c.status);
            // Equality over everything the terminal received also rules out escape sequences, so
            // no separate search for ESC is needed.
            EXPECT_EQ(term.output(), with_crlf(c.err)) << "the terminal untouched";
            EXPECT_EQ(folder.names(), std::vector<std::string>{}) << "nothing made";
        }
    }
}

// screendemo takes no name at all.
TEST(FrontDoor, ScreendemoTakesNoWords) {
    // The first pair spells out its type because the list's element type is deduced from it; the
    // bare braces after it are converted to that type.
    for (const auto& [word, err] : {std::pair<std::string, std::string>{"x", "screendemo: no name is taken: 'x'\n"},
                                    {"--bogus", "screendemo: unknown option --bogus\n"}}) {
        tp::PtyTerminal term({{SCREENDEMO, word}, {}, {}});
        const auto status = term.wait_exit();
        ASSERT_TRUE(status && WIFEXITED(*status));
        EXPECT_EQ(WEXITSTATUS(*status), 2);
        EXPECT_EQ(term.output(), with_crlf(err + "usage: screendemo\n")) << "the terminal untouched";
    }
}

// A design name that begins with "-" is given after "--".
TEST(FrontDoor, ANameAfterTheEndOfOptions) {
    testsupport::TempFolder folder;
    // 3840 bytes are 24 rows of 80 cells at two bytes each. The result read below is six bytes
    // longer.
    folder.write("-odd.VRM", std::string(3840, '\x07'));
    // The name is given without an extension: -odd leads to -odd.VRM as input and -odd.NEW as
    // output.
    const auto r = testsupport::run_program({VRMCONV, "--", "-odd"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(folder.read("-odd.NEW").size(), 3846u);
}

TEST(FrontDoor, ThePaintersHelpNamesEveryProgram) {
    const auto r = testsupport::run_program({PAINTER, "--help"});
    std::vector<std::string> names = kOtherPrograms;
    for (const Program& p : programs())
        if (p.name != "painter") names.push_back(p.name);
    // The two spaces before and the one after keep a name from matching inside a longer word or
    // after the single space of a usage line.
    for (const std::string& name : names) EXPECT_NE(r.out.find("  " + name + " "), std::string::npos) << name;
}

}  // namespace
