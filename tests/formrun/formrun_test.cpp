/*
 * Runs the whole program against a scripted host and compares everything it leaves behind: the
 * bytes it prints, the screen cells, the answer file, the exit status and the error text. A test
 * puts the design files into a temporary folder, run() supplies either redirected input or typed
 * keys, and the result keeps host and machine alive for the checks. The expected output is
 * assembled from constants that follow the program's steps, so a shorter transcript shows at which
 * step a run stopped. Typed characters are echoed by the console and never enter the transcript;
 * they have to be looked for in the video cells.
 */
#include "formrun/formrun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "host/scripted_host.h"
#include "pc/machine.h"
#include "pc/run.h"
#include "common/child.h"
#include "common/temp_folder.h"

namespace {

// The style text of attribute 07h, grey on black. It is sent before the form is drawn and again
// when the run ends normally.
const std::string kDefault = "\x1b[0m\x1b[37m\x1b[40m";
const std::string kYellowOnBlue = "\x1b[1m\x1b[33m\x1b[44m";  // 1Eh
const std::string kBlackOnWhite = "\x1b[0m\x1b[30m\x1b[47m";  // 70h

// Name at row 1, town and age at row 2, as the painter writes them.
const std::string kScr =
    "\x1b[2J\x1b[1;1f\x1b[0;37;40mName: @@@@@\r\n"
    "\x1b[2;1fTown: @@@@\x1b[1;37;40m Age: \x1b[0;30;47m@@\r\n";
// The columns match the @ runs in kScr: "Name: " fills columns 1 to 6, so its five @ are 7 to 11.
// In row 2 the town has 7 to 10, " Age: " fills 11 to 16 and the age has 17 and 18. A change to
// one constant needs the same change in the other. The attributes 30 and 112 are 1Eh and 70h.
const std::string kDfd =
    "1 7 5 30 \x1b[1;33;44m\r\n"
    "2 7 4 112 \x1b[0;30;47m\r\n"
    "2 17 2 112 \x1b[0;30;47m\r\n";

// The output, step by step, for the form above.
const std::string kShownColours = "\x1b[1;1H" + kDefault;
// Each line of the file is preceded by a move to the start of its own row. Its own bytes follow
// unchanged, except that every @ becomes a blank and the line end is left out.
const std::string kShownScreen =
    "\x1b[1;1H\x1b[2J\x1b[1;1f\x1b[0;37;40mName:      "
    "\x1b[2;1H\x1b[2;1fTown:     \x1b[1;37;40m Age: \x1b[0;30;47m  ";
// All fields are painted before the first answer is read: position, colour, then one blank for
// each cell.
const std::string kShownFields =
    "\x1b[1;7H" + kYellowOnBlue + "     "
    "\x1b[2;7H" + kBlackOnWhite + "    "
    "\x1b[2;17H" + kBlackOnWhite + "  ";
// The second pass, one stop per answer. It sends position and colour again but no blanks, and a
// redirected answer adds nothing to the output.
const std::string kVisits = "\x1b[1;7H" + kYellowOnBlue + "\x1b[2;7H" + kBlackOnWhite + "\x1b[2;17H" + kBlackOnWhite;

// The machine is built from *host, so host must stay declared first: members are initialised in
// that order and destroyed in reverse. As both are held by pointer, their addresses stay the same
// when the result is moved.
struct FormResult {
    std::unique_ptr<host::ScriptedHost> host = std::make_unique<host::ScriptedHost>();
    std::unique_ptr<pc::Machine> machine = std::make_unique<pc::Machine>(*host);
    pc::Outcome outcome;
};

class FormRun : public ::testing::Test {
protected:
    void write_form() {
        folder.write("FORM.scr", kScr);
        folder.write("FORM.dfd", kDfd);
    }

    // stdin: the redirected input; none means the keyboard, typing `keys`.
    static FormResult run(const std::vector<std::string>& words, const std::optional<std::string>& stdin_bytes,
                   std::string_view keys = {}) {
        FormResult r;
        // An empty string is still redirected input, one that ends at once; only a missing value
        // selects the keyboard.
        if (stdin_bytes) r.host->set_stdin(*stdin_bytes);
        r.host->type(keys);
        // The program's end is turned into an outcome, so even a run that aborts with status 255
        // returns here and can be checked.
        r.outcome = pc::run_program(*r.machine, [&] { formrun::formrun(words); });
        return r;
    }

    testsupport::TempFolder folder;
};

TEST_F(FormRun, TranscriptAndDataOfASmallForm) {
    write_form();
    const FormResult r = run({"FORM"}, "Alice\nRome\n42\n");
    EXPECT_EQ(r.outcome.status, 0);
    EXPECT_EQ(r.outcome.stderr_text, "");
    EXPECT_EQ(r.host->transcript, kShownColours + kShownScreen + kShownFields + kVisits + kShownColours);
    EXPECT_EQ(folder.read("FORM.dat"), "Alice\r\nRome\r\n42\r\n");
}

struct AnswerCase {
    const char* name;
    std::string input;
    std::string data;
};

// The part of a line that does not fit is read and thrown away up to the line end. "Bartholomew"
// gives "Barth", and "olomew" does not spill into the town. An answer cut off by the end of the
// input is written without CR LF, and the fields after it write nothing.
TEST_F(FormRun, RedirectedAnswers) {
    const AnswerCase cases[] = {
        {"Enter alone gives an empty line", "\n\n\n", "\r\n\r\n\r\n"},
        {"the input ends inside the second answer", "Alice\nRo", "Alice\r\nRo"},
        {"the input ends before the second answer", "Alice\n", "Alice\r\n"},
        {"no input at all", "", ""},
        {"a line longer than its field is cut, its rest dropped", "Bartholomew\nRome\n1234\n", "Barth\r\nRome\r\n12\r\n"},
        {"lines beyond the last field are left", "a\nb\nc\nd\ne\n", "a\r\nb\r\nc\r\n"},
    };
    write_form();
    for (const auto& c : cases) {
        const FormResult r = run({"FORM"}, c.input);
        EXPECT_EQ(r.outcome.status, 0) << c.name;
        EXPECT_EQ(folder.read("FORM.dat"), c.data) << c.name;
        // However the input ends, every field is visited and the colours restored.
        EXPECT_EQ(r.host->transcript, kShownColours + kShownScreen + kShownFields + kVisits + kShownColours) << c.name;
    }
}

// The second set of answers is shorter, 10 bytes against 17, so a file that was not emptied first
// would still show the tail of the first run.
TEST_F(FormRun, ASecondRunReplacesTheAnswers) {
    write_form();
    run({"FORM"}, "Alice\nRome\n42\n");
    const FormResult r = run({"FORM"}, "Bob\n\n7\n");
    EXPECT_EQ(r.outcome.status, 0);
    EXPECT_EQ(folder.read("FORM.dat"), "Bob\r\n\r\n7\r\n");
}

// The three flags set up the folder before the run: which design files exist, and whether a folder
// stands where the answer file should go.
struct FatalCase {
    const char* name;
    std::vector<std::string> words;
    bool scr, dfd, dat_is_folder;
    std::string stderr_text;
    std::string transcript;  // nothing restored, no answer asked for
};

// The transcripts fix the order of work: the screen file is read and shown, then the field list,
// and the answer file is created last. That order is what keeps earlier answers when a design file
// is missing. With no word the base name is empty, so the FORM files lying there do not help.
TEST_F(FormRun, FatalErrors) {
    const FatalCase cases[] = {
        {"no NAME.scr", {"FORM"}, false, true, false, "\nABORT:- \nERROR READING <FORM.scr> \n", kShownColours},
        {"no NAME.dfd", {"FORM"}, true, false, false, "\nABORT:- \nERROR READING <FORM.dfd> \n",
         kShownColours + kShownScreen},
        {"NAME.dat cannot be created", {"FORM"}, true, true, true, "\nABORT:- \nERROR CREATING <FORM.dat> \n",
         kShownColours + kShownScreen + kShownFields},
        {"no word: the names are .scr, .dfd, .dat", {}, true, true, false, "\nABORT:- \nERROR READING <.scr> \n",
         kShownColours},
    };
    for (const auto& c : cases) {
        // A new folder for each case, so that no file of one case can satisfy the next.
        testsupport::TempFolder inner;
        if (c.scr) inner.write("FORM.scr", kScr);
        if (c.dfd) inner.write("FORM.dfd", kDfd);
        if (c.dat_is_folder) {
            // A folder of that name makes the creation fail whatever rights the test runs with,
            // which a read-only file would not do for root.
            std::filesystem::create_directory("FORM.dat");
        } else {
            inner.write("FORM.dat", "earlier answers\r\n");
        }
        const FormResult r = run(c.words, "Alice\nRome\n42\n");
        EXPECT_EQ(r.outcome.status, 255) << c.name;
        EXPECT_EQ(r.outcome.stderr_text, c.stderr_text) << c.name;
        if (!c.dat_is_folder) {
            EXPECT_EQ(inner.read("FORM.dat"), "earlier answers\r\n") << c.name;
        }
        EXPECT_EQ(r.host->transcript, c.transcript) << c.name;
    }
}

TEST_F(FormRun, OnlyTheFirst24LinesOfTheScreenFileAreShown) {
    std::string scr;
    for (int n = 1; n <= 26; ++n) scr += "line " + std::to_string(n) + "@\r\n";
    scr += "no line end";
    folder.write("S.scr", scr);
    folder.write("S.dfd", "");
    const FormResult r = run({"S"}, "");
    EXPECT_EQ(r.outcome.status, 0);
    EXPECT_NE(r.host->transcript.find("\x1b[24;1Hline 24 \x1b[1;1H"), std::string::npos);
    EXPECT_EQ(r.host->transcript.find("line 25"), std::string::npos);
    EXPECT_EQ(folder.read("S.dat"), "");
    const auto& v = r.machine->video();
    EXPECT_EQ(v.cell(24, 1).ch, 'l');
    EXPECT_EQ(v.cell(24, 7).ch, '4');
    EXPECT_EQ(v.cell(24, 8).ch, ' ');
}

// Each line starts on its own row, but one can still run past row 25: printing stops
// there, so the screen does not scroll and the fields stay on the rows of the design.
TEST_F(FormRun, TheScreenFileStopsWhereTheScreenWouldScroll) {
    // The escape sequence moves this line to row 25, where 80 of the 81 characters fit. The last
    // one would need a new row, so printing ends before it and the next line is not shown either.
    folder.write("S.scr", "TOP\r\n\x1b[25;1f" + std::string(81, 'x') + "\r\nnever\r\n");
    folder.write("S.dfd", "1 5 3 112\r\n");
    const FormResult r = run({"S"}, "ab\n");
    EXPECT_EQ(r.outcome.status, 0);
    EXPECT_EQ(r.host->transcript.find("never"), std::string::npos);
    EXPECT_EQ(r.host->transcript.find(std::string(81, 'x')), std::string::npos);
    const auto& v = r.machine->video();
    EXPECT_EQ(v.cell(1, 1).ch, 'T') << "nothing scrolled";
    // Redirected input is not echoed, so the cell is still blank although "ab" was accepted.
    EXPECT_EQ(v.cell(1, 5), (pc::Cell{' ', 0x70})) << "the field where the design has it";
    EXPECT_EQ(v.cell(25, 80).ch, 'x');
    EXPECT_EQ(folder.read("S.dat"), "ab\r\n");
}

TEST_F(FormRun, ALastLineWithoutLineEndIsShownInFull) {
    folder.write("S.scr", "one\r\ntwo @ end");
    folder.write("S.dfd", "");
    const FormResult r = run({"S"}, "");
    EXPECT_TRUE(r.host->transcript.ends_with("\x1b[2;1Htwo   end\x1b[1;1H" + kDefault));
}

TEST_F(FormRun, ValuesThePainterNeverWritesStayOnTheScreen) {
    folder.write("B.scr", "");
    // Every line is a field and takes one line of the input; only the cells on rows
    // 1..24, columns 1..80 are drawn and typed into.
    folder.write("B.dfd",
                "0 5 10 30\r\n"      // row 0
                "24 75 200 30\r\n"   // runs past column 80: clipped to 6 cells
                "30 1 5 30\r\n"      // below the form
                "25 1 5 30\r\n"      // the console's last row
                "1 0 5 30\r\n"       // column 0
                "1 81 5 30\r\n"      // right of the screen
                "-5 -5 -5 30\r\n"    // negative
                "garbage here\r\n");
    const FormResult r = run({"B"}, "abcdefghij\nabcdefghij\nabcdefghij\nabcdefghij\nabcdefghij\nabcdefghij\nabcdefghij\nabcdefghij\n");
    EXPECT_EQ(r.outcome.status, 0);
    // Eight fields take eight lines of input. Only the second has cells on the form, 75 to 80, so
    // it keeps six characters; the other seven accept none and give empty lines.
    EXPECT_EQ(folder.read("B.dat"), "\r\nabcdef\r\n\r\n\r\n\r\n\r\n\r\n\r\n");
    const auto& v = r.machine->video();
    for (int row = 1; row <= 25; ++row)
        for (int col = 1; col <= 80; ++col) {
            // The whole screen is compared, so a field drawn at a wrong place shows up wherever it
            // lands. 1Eh is the attribute 30 of the clipped field.
            const pc::Cell expected = (row == 24 && col >= 75) ? pc::Cell{0x20, 0x1E} : pc::Cell{0x20, 0x07};
            ASSERT_EQ(v.cell(row, col), expected) << row << ',' << col;
        }
}

TEST_F(FormRun, ABaseNameWithAFolderOrOver62Characters) {
    const std::string long_name(100, 'n');
    for (const std::string& base : {std::string("sub/FORM"), long_name}) {
        // A bare name has an empty parent path, so only "sub/FORM" needs a folder made for it.
        if (const auto dir = std::filesystem::path(base).parent_path(); !dir.empty()) std::filesystem::create_directories(dir);
        folder.write(base + ".scr", kScr);
        folder.write(base + ".dfd", kDfd);
        // Only the first word names the form; those after it have no effect.
        const FormResult r = run({base, "ignored", "words"}, "a\nb\nc\n");
        EXPECT_EQ(r.outcome.status, 0) << base;
        EXPECT_EQ(folder.read(base + ".dat"), "a\r\nb\r\nc\r\n") << base;
    }
}

// The suffix is dropped in either case of letters before the program adds its own, so "FORM.DFD"
// leads to FORM.scr, FORM.dfd and FORM.dat.
TEST_F(FormRun, ANameWithTheSuffixOfOneOfItsFilesIsTheDesign) {
    write_form();
    for (const char* completed : {"FORM.scr", "FORM.DFD", "FORM.dat", "FORM.vrm"}) {
        const FormResult r = run({completed}, "a\nb\nc\n");
        EXPECT_EQ(r.outcome.status, 0) << completed;
        EXPECT_EQ(folder.read("FORM.dat"), "a\r\nb\r\nc\r\n") << completed;
    }
}

TEST_F(FormRun, NamesAreMatchedWithoutRegardToCase) {
    folder.write("FORM.SCR", kScr);
    folder.write("Form.Dfd", kDfd);
    folder.write("FORM.DAT", "");
    const FormResult r = run({"form"}, "x\ny\nz\n");
    EXPECT_EQ(r.outcome.status, 0);
    EXPECT_EQ(folder.read("FORM.DAT"), "x\r\ny\r\nz\r\n");
    // Where case matters, a second file form.dat must not appear beside FORM.DAT. Where it does
    // not, both names exist but mean the same file, and equivalent() lets that pass.
    EXPECT_FALSE(std::filesystem::exists("form.dat") && !std::filesystem::equivalent("form.dat", "FORM.DAT"));
}

TEST_F(FormRun, AtTheConsoleTheEchoIsDrawnInTheFieldsColour) {
    write_form();
    // A slip corrected with Backspace; a line longer than its field rings the bell
    // for each extra key; Enter alone.
    const FormResult r = run({"FORM"}, std::nullopt, "Jx\bohn\rMilanese\r\r");
    EXPECT_EQ(r.outcome.status, 0);
    EXPECT_EQ(folder.read("FORM.dat"), "John\r\nMila\r\n\r\n");
    // "Milanese" has eight letters for four cells, so four keys ring. "Jx", Backspace and "ohn"
    // never go past the five cells of the name.
    EXPECT_EQ(r.host->bells, 4);
    const auto& v = r.machine->video();
    const std::string_view john = "John ";
    // The fifth cell gets no letter but keeps the field's colour.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(v.cell(1, 7 + i), (pc::Cell{static_cast<std::uint8_t>(john[i]), 0x1E})) << i;
    const std::string_view mila = "Mila";
    for (int i = 0; i < 4; ++i) EXPECT_EQ(v.cell(2, 7 + i), (pc::Cell{static_cast<std::uint8_t>(mila[i]), 0x70})) << i;
    EXPECT_EQ(v.cell(2, 11), (pc::Cell{0x20, 0x0F}));  // the label after the field is untouched
    EXPECT_EQ(v.cell(1, 1), (pc::Cell{'N', 0x07}));
    // The echo is the console's own: the output holds only the program's bytes.
    EXPECT_EQ(r.host->transcript.find("John"), std::string::npos);
}

TEST_F(FormRun, CtrlZAtTheConsoleEndsTheInput) {
    write_form();
    // No keys after Ctrl-Z: reading once more would run out of keys.
    const FormResult r = run({"FORM"}, std::nullopt, "Al\x1a");
    EXPECT_EQ(r.outcome.status, 0);
    EXPECT_FALSE(r.outcome.input_ran_out);
    // The letters before Ctrl-Z are kept without a line end, just as when redirected input stops
    // inside an answer.
    EXPECT_EQ(folder.read("FORM.dat"), "Al");
}

// Unlike Ctrl-Z, the break discards the answer being typed: "Lo" is lost and only the finished
// line is in the file. 130 is 128 + 2, the usual status after SIGINT.
TEST_F(FormRun, CtrlCAtTheConsoleEndsTheRunWithTheAnswersSoFar) {
    write_form();
    const FormResult r = run({"FORM"}, std::nullopt, "Ada\rLo\x03" "ndon\r");
    EXPECT_EQ(r.outcome.status, 130);
    EXPECT_EQ(folder.read("FORM.dat"), "Ada\r\n");
    EXPECT_EQ(r.host->keys_left(), 5u) << "nothing is read after the break";
}

// The mark ends the input like the end of the file does: "Lo" is kept without a line end, the
// status is 0 and the 7 is never used.
TEST_F(FormRun, A1AhEndsARedirectedInput) {
    write_form();
    const FormResult r = run({"FORM"}, std::string("Ada\nLo\x1a" "ndon\n7\n"));
    EXPECT_EQ(r.outcome.status, 0);
    EXPECT_EQ(folder.read("FORM.dat"), "Ada\r\nLo");
}

// A full disk while the answers are written: a failure, not a filled-in form.
TEST_F(FormRun, AnswersThatCannotBeWrittenAreAFailure) {
    // The design has to be written before the limit applies, as its files are longer than the
    // limit. Cut to their fields, the answers come to 7 + 6 + 4 = 17 bytes, so they cannot all be
    // written.
    write_form();
    const testsupport::ChildOutcome out = testsupport::run_with_file_limit(8, [&] {
        return run({"FORM"}, std::string("a long first answer\nsecond\nthird\n")).outcome;
    });
    ASSERT_TRUE(out.exited);
    EXPECT_EQ(out.status, 255);
    EXPECT_EQ(out.stderr_text, "\nABORT:- \nERROR WRITING <FORM.dat> \n");
}

}  // namespace
