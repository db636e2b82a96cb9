// The program as a user runs it: what it writes, its messages and exit status.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "common/child.h"
#include "common/program_run.h"
#include "common/temp_folder.h"
#include "import/options.h"
#include "import_support.h"

namespace {

using import_test::esc;
using testsupport::ProgramRun;

// Runs the built vrmimport as a child process and checks its exit status, the exact text of its
// messages and the files it leaves. Status 0 is success, 1 a file that cannot be read or written,
// 2 a command line that means nothing. The temporary folder is also the working directory, so
// plain names in the arguments lie in it. Tests of failure put an old design there first and check
// that its bytes are unchanged afterwards.
const std::string kUsage = importer::kUsage;

// With unprivileged set, the child gives up its rights before the program starts, since root may
// read and write whatever the permission bits say. If that fails, _exit ends the child at once,
// without the exit handlers it shares with the test process, and 126 matches no expected status.
ProgramRun vrmimport(const std::vector<std::string>& args, std::string_view input = {}, bool unprivileged = false) {
    std::vector<std::string> argv{VRMIMPORT};
    argv.insert(argv.end(), args.begin(), args.end());
    return testsupport::run_program(argv, input, [&] {
        if (unprivileged && !testsupport::become_unprivileged()) ::_exit(126);
    });
}

ProgramRun vrmexport(const std::vector<std::string>& args) {
    std::vector<std::string> argv{VRMEXPORT};
    argv.insert(argv.end(), args.begin(), args.end());
    return testsupport::run_program(argv);
}

std::vector<std::string> files_in(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
    // A folder is listed in no fixed order. Sorting goes by byte value, so capitals come first:
    // "ROWS.vrm" before "art.ans".
    std::sort(names.begin(), names.end());
    return names;
}

// The cells of a .vrm of the whole design, "@" shown as the blank the painter draws.
std::string shown_cells(std::string vrm) {
    // Drops the 6-byte header; what is left is pairs of character and attribute. The loop steps by
    // two to touch characters alone, because an attribute of 0x40 has the same value as '@' and
    // must stay.
    vrm = vrm.substr(6);
    for (std::size_t i = 0; i < vrm.size(); i += 2)
        if (vrm[i] == '@') vrm[i] = ' ';
    return vrm;
}

TEST(Vrmimport, HelpAndVersion) {
    for (const char* option : {"--help", "-h"}) {
        // The lone name "x" would be an error without a design name, but a request for help comes
        // before that check.
        const ProgramRun r = vrmimport({"x", option});
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out.rfind(kUsage, 0), 0u);
        EXPECT_NE(r.out.find("--encoding auto"), std::string::npos);
        EXPECT_EQ(r.err, "");
    }
    const ProgramRun v = vrmimport({"--version"});
    EXPECT_EQ(v.status, 0);
    EXPECT_EQ(v.out, "vrmimport " TP_VERSION "\n");
}

TEST(Vrmimport, CommandLinesThatMeanNothing) {
    testsupport::TempFolder folder;
    folder.write("a.ans", "text");
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{}, "no file to read"},
        {{"a.ans"}, "no design name"},
        {{"a.ans", "A", "B"}, "one file and one design name, not 3 names"},
        {{"", "A"}, "an empty file name"},
        {{"a.ans", ""}, "an empty design name"},
        {{"a.ans", "A", "--encoding", "latin1"}, "unknown encoding 'latin1' (auto, utf-8 or cp437)"},
        {{"a.ans", "A", "--encoding"}, "--encoding needs a value"},
        {{"a.ans", "A", "--row", "0"}, "--row takes a number from 1 to 65535, not '0'"},
        {{"a.ans", "A", "--col=x"}, "--col takes a number from 1 to 65535, not 'x'"},
        {{"a.ans", "A", "--row", "2a"}, "--row takes a number from 1 to 65535, not '2a'"},
        {{"a.ans", "A", "--ice=yes"}, "--ice takes no value"},
        {{"a.ans", "A", "--frobnicate"}, "unknown option --frobnicate"},
    };
    // The message must be followed by the whole usage text and nothing more, all of it on the
    // error output, so that a pipe from the standard output stays empty.
    for (const auto& c : cases) {
        const ProgramRun r = vrmimport(c.args);
        EXPECT_EQ(r.status, 2) << c.message;
        EXPECT_EQ(r.err, std::string("vrmimport: ") + c.message + "\n" + kUsage);
        EXPECT_EQ(r.out, "");
    }
    EXPECT_EQ(files_in(folder.path()), std::vector<std::string>{"a.ans"}) << "nothing written";
}

// After "--" every word is a name, and an option's value is the next word whatever it
// holds: neither is taken for --help.
TEST(Vrmimport, ValuesFirstAndTheEndOfOptions) {
    testsupport::TempFolder folder;
    folder.write("--help", "help text");
    const ProgramRun ended = vrmimport({"--", "--help", "X"});
    EXPECT_EQ(ended.status, 0) << ended.err;
    EXPECT_EQ(ended.out, "");
    EXPECT_EQ(folder.read("X.vrm").substr(6, 8), "h\x07" "e\x07" "l\x07" "p\x07");
    const ProgramRun row = vrmimport({"--help", "X", "--row", "--help"});
    EXPECT_EQ(row.status, 0) << "where an option stands, --help is asked for";
    // No a.ans exists in this folder, yet the status is 2 and not 1: the command line is judged
    // before the file is opened.
    const ProgramRun value = vrmimport({"a.ans", "X", "--row", "--help"});
    EXPECT_EQ(value.status, 2);
    EXPECT_EQ(value.err, "vrmimport: --row takes a number from 1 to 65535, not '--help'\n" + kUsage);
    EXPECT_EQ(files_in(folder.path()), (std::vector<std::string>{"--help", "X.vrm"}));
}

TEST(Vrmimport, WritesTheWindowAsTheDesignImage) {
    testsupport::TempFolder folder;
    std::string thirty;
    // Row i takes colour i % 8, in bold. Row 5 is ANSI 5, magenta, so 5 + 8 = 0x0D; row 28 is ANSI
    // 4, blue, which is 1 on a PC, so 1 + 8 = 9, the tab in the literal below.
    for (int i = 1; i <= 30; ++i) thirty += esc("~[1;3" + std::to_string(i % 8) + "mrow ") + std::to_string(i) + "\r\n";
    const ProgramRun r = vrmimport({"-", "ROWS", "--row=5"}, thirty);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "vrmimport: rows 1-4 and 29-30 left out\n");
    EXPECT_EQ(r.out, "");
    const std::string vrm = folder.read("ROWS.vrm");
    ASSERT_EQ(vrm.size(), 3846u);
    EXPECT_EQ(vrm.substr(0, 6), std::string("\x00\x01\x50\x01\x18\x00", 6)) << "rows 1-24, columns 1-80, border 0";
    EXPECT_EQ(vrm.substr(6, 10), std::string("r\x0D" "o\x0D" "w\x0D" " \x0D" "5\x0D", 10)) << "row 5, bright magenta";
    // A row is 80 cells of 2 bytes, 160 in all. Row 28 is the window's 24th when it starts at row
    // 5, so 23 rows lie before it.
    EXPECT_EQ(vrm.substr(6 + 23 * 160, 8), std::string("r\to\tw\t \t", 8)) << "row 28, bright blue";

    // A file in place of the old design, whole; what falls outside named.
    folder.write("art.ans", std::string(100, 'a') + "\r\nuser@host\r\n\x1a" +
                                import_test::raw_sauce({"My title", "Me", "", 0, 132, 2, 0, 0, '\0'}));
    // The record's width of 132 keeps the 100 characters on one row, so 20 columns fall outside
    // instead of wrapping.
    const ProgramRun art = vrmimport({"art.ans", "ROWS"});
    EXPECT_EQ(art.status, 0) << art.err;
    EXPECT_EQ(art.err,
              "vrmimport: SAUCE: title \"My title\", author \"Me\"\n"
              "vrmimport: columns 81-100 left out\n"
              "vrmimport: 1 cell holds \"@\", which the painter takes for a field marker and shows as a blank\n");
    const std::string art_vrm = folder.read("ROWS.vrm");
    // The file keeps the '@' itself; the blank named in the message is what the painter shows for
    // it.
    EXPECT_EQ(art_vrm.substr(6 + 160, 18), std::string("u\x07s\x07" "e\x07r\x07@\x07h\x07o\x07s\x07t\x07", 18));
    EXPECT_EQ(files_in(folder.path()), (std::vector<std::string>{"ROWS.vrm", "art.ans"})) << "no temporary file left";

    // A design name given with the suffix of its file is the design.
    EXPECT_EQ(vrmimport({"art.ans", "ROWS.vrm"}).status, 0);
    EXPECT_EQ(folder.read("ROWS.vrm"), art_vrm);
    EXPECT_EQ(files_in(folder.path()), (std::vector<std::string>{"ROWS.vrm", "art.ans"})) << "no ROWS.vrm.vrm";
}

// The sample design out through vrmexport and in again, at every colour depth and as
// the ans of art viewers: the cells the painter shows.
TEST(Vrmimport, TheSampleDesignComesBack) {
    testsupport::TempFolder folder;
    const std::string sample = std::string(TP_SAMPLES) + "/SAMPLE";
    std::ifstream file(sample + ".vrm", std::ios::binary);
    const std::string want = shown_cells(std::string(std::istreambuf_iterator<char>(file), {}));
    ASSERT_EQ(want.size(), 3840u);
    for (const std::vector<std::string>& format : std::vector<std::vector<std::string>>{
             {"--colours", "truecolor"}, {"--colours", "256"}, {"--colours", "16"}, {"--format", "ans", "--title", "Sample"}}) {
        std::vector<std::string> args{sample};
        args.insert(args.end(), format.begin(), format.end());
        const ProgramRun out = vrmexport(args);
        ASSERT_EQ(out.status, 0) << out.err;
        const ProgramRun in = vrmimport({"-", "COPY"}, out.out);
        EXPECT_EQ(in.status, 0) << in.err;
        // Both sides pass through shown_cells, since an '@' in the sample is exported as the blank
        // it shows and cannot come back as '@'.
        EXPECT_EQ(shown_cells(folder.read("COPY.vrm")), want) << format.back();
    }
}

TEST(Vrmimport, FilesThatCannotBeRead) {
    testsupport::TempFolder folder;
    folder.write("OLD.vrm", "the old design");
    folder.write("picture.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
    folder.write("short.ans", "one\r\ntwo\r\n");
    folder.write("locked.ans", "text");
    ::chmod("locked.ans", 0);
    std::filesystem::create_directory(folder.path() + "/folder.ans");
    ::chmod(folder.path().c_str(), 0755);
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"none.ans", "OLD"}, "none.ans does not exist"},
        {{"folder.ans", "OLD"}, "folder.ans is a folder"},
        {{"locked.ans", "OLD"}, "locked.ans cannot be read: Permission denied"},
        {{"picture.png", "OLD"}, "picture.png is not text: it holds NUL bytes"},
        {{"short.ans", "OLD", "--row", "3"}, "short.ans has 2 rows; --row 3 is past them"},
        {{"short.ans", "OLD", "--col", "81"}, "short.ans is 80 columns wide; --col 81 is past them"},
    };
    for (const auto& c : cases) {
        // Run without privileges, or root would read locked.ans in spite of its mode 0. The folder
        // was opened to others above so that such a child can enter it.
        const ProgramRun r = vrmimport(c.args, {}, true);
        EXPECT_EQ(r.status, 1) << c.message;
        EXPECT_EQ(r.err, std::string("vrmimport: ") + c.message + "\n");
        EXPECT_EQ(folder.read("OLD.vrm"), "the old design") << c.message;
    }
    folder.write("cut.ans", "drawn\x1a" + import_test::raw_sauce({"T", "", "", 0, 80, 1, 0, 0, '\0'}).substr(0, 90));
    const ProgramRun cut = vrmimport({"cut.ans", "CUT"});
    EXPECT_EQ(cut.status, 0) << cut.err;
    EXPECT_EQ(cut.err, "vrmimport: warning: the SAUCE record at the end is cut short (90 of 128 bytes): left out of "
                       "the picture and not used\n");
    EXPECT_EQ(folder.read("CUT.vrm").substr(6, 10), "d\x07r\x07" "a\x07w\x07n\x07");
    const ProgramRun empty_stdin = vrmimport({"-", "OLD", "--row", "2"}, "");
    EXPECT_EQ(empty_stdin.err, "vrmimport: the standard input has 0 rows; --row 2 is past them\n");
}

TEST(Vrmimport, AFailedWriteKeepsTheOldDesign) {
    testsupport::TempFolder folder;
    folder.write("OLD.vrm", "the old design");
    ::chmod(folder.path().c_str(), 0555);
    // The folder is read-only during this run, so no new file can be made in it. Its mode is put
    // back before the first check, so that a failure does not leave a folder that cannot be
    // cleared.
    const ProgramRun r = vrmimport({"-", "OLD"}, "new text", true);
    ::chmod(folder.path().c_str(), 0755);
    EXPECT_EQ(r.status, 1);
    // The start and the end of the message are checked apart, which leaves the system's reason
    // between them free.
    EXPECT_EQ(r.err.rfind("vrmimport: cannot write OLD.vrm", 0), 0u) << r.err;
    EXPECT_NE(r.err.find("(the old one is kept)"), std::string::npos) << r.err;
    EXPECT_EQ(folder.read("OLD.vrm"), "the old design");
    const ProgramRun no_folder = vrmimport({"-", "missing/NEW"}, "new text");
    EXPECT_EQ(no_folder.status, 1);
    EXPECT_EQ(no_folder.err, "vrmimport: cannot write missing/NEW.vrm: No such file or directory\n");
}

// Input without end is not read to its end: under a limit of memory, `yes | vrmimport
// - Y` ends with a message and status 1, at 64 MiB, or where memory runs out first.
TEST(Vrmimport, EndlessInputEndsWithAMessage) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer reserves more address space than a limit of memory leaves";
#endif
    testsupport::TempFolder folder;
    folder.write("Y.vrm", "the old design");
    // ulimit -v counts in KiB. With 1048576 (1 GiB) the program reaches its own limit of 64 MiB
    // first; with 65536 (64 MiB) the address space must also hold the program itself, so memory
    // runs out before that much input is in.
    const struct {
        const char* kib;
        const char* err;
    } cases[] = {
        {"1048576", "vrmimport: the standard input is larger than 64 MiB, more than vrmimport reads\n"},
        {"65536", "vrmimport: out of memory\n"},
    };
    for (const auto& c : cases) {
        // The word after the script becomes $0, so the program's path needs no quoting inside it.
        // The limit is set before the pipeline and so holds for its parts, and the shell's status
        // is that of the pipeline's last command, vrmimport. Its end closes the pipe, which also
        // stops yes.
        const ProgramRun r =
            testsupport::run_program({"/bin/sh", "-c", std::string("ulimit -v ") + c.kib + "; yes | exec \"$0\" - Y", VRMIMPORT});
        EXPECT_EQ(r.status, 1) << c.kib << " KiB: " << r.err;
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(folder.read("Y.vrm"), "the old design");
    }
    // One byte more than 64 MiB, the smallest size that must be refused.
    folder.write("large.ans", std::string((std::size_t{64} << 20) + 1, 'x'));
    const ProgramRun file = vrmimport({"large.ans", "Y"});
    EXPECT_EQ(file.status, 1);
    EXPECT_EQ(file.err, "vrmimport: large.ans is larger than 64 MiB, more than vrmimport reads\n");
}

// The file read is the one named exactly, as in every Linux program; the design it
// becomes is the painter's file of that name, found in any case as the painter finds it.
TEST(Vrmimport, TheFileIsNamedExactlyAndTheDesignInAnyCase) {
    testsupport::TempFolder folder;
    folder.write("ART.ANS", "the art");
    folder.write("Old.VRM", "the old design");
    const ProgramRun other_case = vrmimport({"art.ans", "OLD"});
    EXPECT_EQ(other_case.status, 1);
    EXPECT_EQ(other_case.err, "vrmimport: art.ans does not exist\n");
    EXPECT_EQ(folder.read("Old.VRM"), "the old design");
    const ProgramRun exact = vrmimport({"ART.ANS", "OLD"});
    EXPECT_EQ(exact.status, 0) << exact.err;
    EXPECT_EQ(folder.read("Old.VRM").substr(6, 6), "t\x07" "h\x07" "e\x07");
    // The design was written under the name it already had; a second file OLD.vrm beside Old.VRM
    // would show here.
    EXPECT_EQ(files_in(folder.path()), (std::vector<std::string>{"ART.ANS", "Old.VRM"}));
}

// The signal mask of one kind (SigCgt: caught, SigIgn: ignored) holds sig.
bool signal_in(pid_t pid, const std::string& kind, int sig) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    // The mask is hexadecimal, with signal n at bit n - 1: SIGTERM, 15, is bit 14 (0x4000), and
    // SIGHUP, 1, is bit 0. stoull skips the tab after the colon.
    for (std::string line; std::getline(status, line);)
        if (line.rfind(kind + ":", 0) == 0) return (std::stoull(line.substr(kind.size() + 1), nullptr, 16) >> (sig - 1) & 1) != 0;
    // Also the answer when the process is gone and its status cannot be opened, so a caller that
    // polls needs a deadline.
    return false;
}

// A hang-up while the file is still coming in: the program's own handling is in place
// (the terminate signal caught), and a hang-up ignored at the start, as nohup starts
// it, stays ignored.
TEST(Vrmimport, AHangUpEndsItUnlessIgnoredAtTheStart) {
    for (const bool ignored : {false, true}) {
        SCOPED_TRACE(ignored ? "nohup" : "a hang-up");
        testsupport::TempFolder folder;
        folder.write("OLD.vrm", "the old design");
        // An ignored signal stays ignored in the program that is started, as under nohup, whereas
        // a handler would not carry over.
        testsupport::RunningProgram p({VRMIMPORT, "-", "OLD"}, [&] {
            if (ignored) ::signal(SIGHUP, SIG_IGN);
        });
        p.send("new");
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        // A hang-up sent too early would meet the default action and prove nothing. A caught
        // SIGTERM shows that the handlers are in place; the deadline turns a program that never
        // sets them into a failure instead of a hang.
        while (!signal_in(p.pid(), "SigCgt", SIGTERM) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
        ASSERT_TRUE(signal_in(p.pid(), "SigCgt", SIGTERM));
        EXPECT_EQ(signal_in(p.pid(), "SigIgn", SIGHUP), ignored);
        // The hang-up has to come while the input is still open, with the program waiting for
        // more. Closing the input afterwards lets the run that ignores the signal reach the end
        // and write its design.
        p.kill(SIGHUP);
        p.close_input();
        const auto end = p.wait();
        if (ignored) {
            EXPECT_EQ(end.status, 0) << end.err;
            EXPECT_EQ(folder.read("OLD.vrm").substr(6, 6), "n\x07" "e\x07" "w\x07");
        } else {
            // The program ends by the signal itself, not with an exit status, so its parent can
            // tell what stopped it.
            EXPECT_EQ(end.signal, SIGHUP) << end.err;
            EXPECT_EQ(folder.read("OLD.vrm"), "the old design");
        }
        EXPECT_EQ(files_in(folder.path()), std::vector<std::string>{"OLD.vrm"});
    }
}

}  // namespace
