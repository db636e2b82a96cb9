// The WRITE command run through the whole painter and its menus.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "common/escaped.h"
#include "design.h"
#include "screen/screen_ops.h"
#include "screenfiles/dbase_program.h"
#include "screenfiles/field_list.h"
#include "screenfiles/screen_display.h"
#include "screenfiles/screen_text.h"
#include "screenfiles/write_design.h"
#include "session.h"

namespace {

using namespace writetest;
using testsupport::escaped;
using screenfiles::TextMode;

// A little form: a title, a box, a blinking word before a bright one.
screen::Canvas sample() {
    // Each entry is row, column, text and colour byte. The last one fills row 24, columns 71 to
    // 80, so the final cell of the design is in use. "blink" and "after" touch and differ only in
    // bit 80h, so a writer that carried that bit on would show it in "after".
    return blank_design({{1, 1, "Title", 0x1E},
                         {3, 5, "\xDA\xC4\xC4\xBF", 0x07},
                         {4, 5, "\xB3", 0x07},
                         {4, 6, "ab", 0x4F},
                         {4, 8, "\xB3", 0x07},
                         {5, 5, "\xC0\xC4\xC4\xD9", 0x07},
                         {7, 10, "blink", 0x8F},
                         {7, 15, "after", 0x0F},
                         {24, 71, "bottom-end", 0x70}});
}

// The expected bytes come from the same encoder the command uses. A test built on this checks
// which mode and clear choice the menus pass on and how the file is put together, not the encoding
// itself.
std::string screen_file(const screen::Canvas& cv, TextMode mode, bool clear) {
    return crlf(screenfiles::encode_screen_text(cv, screen::Region{}, mode, clear));
}

// Counts line ends, so a last line without one would not be counted.
int lines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

// Keys are only queued by write_command, pick and type. Nothing happens until run_src, which plays
// the whole queue, so the checks on folder and screen come after it.
class WriteCommand : public Session, public ::testing::Test {
protected:
    // A test that needs another design writes SRC.vrm again in its own body, which works because
    // the painter reads it only when run_src is called.
    void SetUp() override { source(sample()); }
};

TEST(WriteScreenFile, NewFileInEachTextMode) {
    struct Case {
        const char* name;
        char mode_key;
        char blank_key;  // 0: not asked
        TextMode mode;
        bool clear;
    };
    const Case cases[] = {
        {"ANSI, cleared", 'A', 'C', TextMode::ansi, true},
        {"ANSI", 'A', 'N', TextMode::ansi, false},
        {"plain", 'P', 0, TextMode::plain, false},
        {"ASCII", 'S', 0, TextMode::ascii, false},
    };
    for (const auto& c : cases) {
        Session s;
        s.source(sample());
        // There is no SRC.scr yet, so no APPEND question comes up and the key after S already
        // answers TXTMODE. BLANK is asked for the ANSI mode alone.
        s.write_command().pick('S').pick(c.mode_key);
        if (c.blank_key != 0) s.pick(c.blank_key);
        s.pick('L').type("z");
        const pc::Outcome out = s.run_src();
        // The painter was still waiting for a key when the queue ran dry, so it had neither ended
        // by itself nor stopped early.
        EXPECT_TRUE(out.input_ran_out) << c.name;
        // The "z" is typed after the write, so the file must still hold the unchanged sample.
        EXPECT_EQ(escaped(s.folder.read("SRC.scr")), escaped(screen_file(sample(), c.mode, c.clear))) << c.name;
        EXPECT_EQ(s.row_text(1, 1, 5), "zitle") << c.name << ": back in the editor";
    }
}

TEST_F(WriteCommand, AppendGives48LinesOfWhichTheReadersShow24) {
    // The first WRITE makes the file and is asked only for mode and blanking. The second finds it,
    // so its first A answers APPEND and its second A picks ANSI.
    write_command().pick('S').pick('A').pick('N').pick('L');
    type("Z");  // row 1, column 1, in the cell's own colour
    write_command().pick('S').pick('A').pick('A').pick('N').pick('L');
    run_src();
    screen::Canvas changed = sample();
    changed.chars[screen::at(1, 1)] = 'Z';
    const std::string file = folder.read("SRC.scr");
    EXPECT_EQ(lines(file), 48);
    EXPECT_EQ(escaped(file), escaped(screen_file(sample(), TextMode::ansi, false) +
                                         screen_file(changed, TextMode::ansi, false)));

    // The dots wipe out what the painter left, so row 1 can only come from the file. The appended
    // copy starts with "Zitle": had its lines been printed too, the check for "Title" would fail.
    pc::MachineScope scope(machine);
    for (std::int16_t r = 1; r <= 25; ++r)
        for (std::int16_t c = 1; c <= 80; ++c) screen::screen_put_cell(r, c, '.', 0x07);
    screenfiles::show_screen_file("SRC");
    EXPECT_EQ(row_text(1, 1, 5), "Title") << "only the first 24 lines are shown";
}

TEST_F(WriteCommand, ReplaceWritesOnlyTheNewLines) {
    folder.write("SRC.scr", "old screen\r\n");
    // R answers APPEND for the existing file and P picks plain text, which has no BLANK question,
    // so L already belongs to WRITESCR.
    write_command().pick('S').pick('R').pick('P').pick('L');
    run_src();
    EXPECT_EQ(folder.read("SRC.scr"), screen_file(sample(), TextMode::plain, false));
}

TEST_F(WriteCommand, DoNotWriteLeavesTheFileAndAsksNothingMore) {
    folder.write("SRC.scr", "old screen\r\n");
    // F after "do not write" is a WRITESCR choice, not a text mode.
    write_command().pick('S').pick('D').pick('F').pick('L');
    run_src();
    EXPECT_EQ(folder.read("SRC.scr"), "old screen\r\n");
    // The field list proves that F reached WRITESCR. Taken as an answer to TXTMODE, it would have
    // left no SRC.dfd.
    EXPECT_TRUE(folder.exists("SRC.dfd"));
}

TEST_F(WriteCommand, ScreenImageAndFieldList) {
    folder.write("SRC.dat", "answers of the last run\r\n");
    type("@@@");  // row 1, columns 1..3, in the cells' 1Eh
    write_command().pick('V').pick('F').pick('L');
    run_src();
    screen::Canvas now = sample();
    for (int c = 1; c <= 3; ++c) now.chars[screen::at(1, c)] = '@';
    EXPECT_EQ(folder.read("SRC.vrm"), screenfiles::encode_screen_image(now, {}, 7));
    // Row 1, column 1, 3 cells, colour 30, which is 1Eh in decimal. The sequence is the same
    // colour for the console: bit 8 gives the 1 for bright, the low 6 is yellow (33), the high 1
    // is blue (44).
    EXPECT_EQ(folder.read("SRC.dfd"), "1 1 3 30 \x1b[1;33;44m\r\n");
    EXPECT_TRUE(folder.exists("SRC.dat"));
    EXPECT_EQ(folder.read("SRC.dat"), "") << "emptied";
}

// A design that shows no "@" (blanked by another tool): the field list it was written
// with stays, and the message says why, rather than being emptied.
TEST(WriteFieldList, AFieldListTheDesignCannotShowIsKept) {
    const std::string fields = "5 10 8 31 \x1b[1;37;44m\r\n6 10 2 7 \x1b[0;37;40m\r\n";
    const std::string answers = "Smith\r\nParis\r\n";
    const screen::Canvas without_markers = sample();
    struct Case {
        const char* name;
        std::optional<std::string> dfd;  // before the WRITE; nullopt: none
        std::string typed;               // in the editor first
        std::string want_dfd;
        std::string want_dat;
        std::string message;             // held after the choice, "" for none
    };
    // A list is kept, byte for byte and with its answers, only if it has at least one real field
    // and the design has no "@". A blank line or "0 0 0 0" counts as no field, so that list is
    // emptied. A single typed "@" is enough to replace both old fields with the new one.
    const Case cases[] = {
        {"fields the design cannot show", fields, "", fields, answers,
         "NO \"@\" ON THE DESIGN: SRC.dfd KEPT WITH ITS 2 FIELDS"},
        {"one field", "3 3 1 7 x\r\n", "", "3 3 1 7 x\r\n", answers,
         "NO \"@\" ON THE DESIGN: SRC.dfd KEPT WITH ITS 1 FIELD"},
        {"no field list yet", std::nullopt, "", "", "", ""},
        {"an empty field list", "", "", "", "", ""},
        {"lines that are no fields", "\r\n0 0 0 0\r\n", "", "", "", ""},
        {"an \"@\" typed", fields, "@", "1 1 1 30 \x1b[1;33;44m\r\n", "", ""},
    };
    // Each call builds a new folder, screen and key queue, because every case runs twice: once to
    // stop at the message, once to go on past it.
    const auto session = [&](const Case& c) {
        auto s = std::make_unique<Session>();
        s->source(without_markers);
        if (c.dfd) s->folder.write("SRC.dfd", *c.dfd);
        s->folder.write("SRC.dat", answers);
        s->type(c.typed);
        s->write_command().pick('F');
        return s;
    };
    for (const Case& c : cases) {
        const auto shown = session(c);
        EXPECT_TRUE(shown->run_src().input_ran_out) << c.name;
        // The queue ends right after F. A held message is then still on row 25; without one,
        // WRITESCR is already back and shows its hint there.
        EXPECT_EQ(shown->message(), c.message.empty() ? "CURSOR KEYS OR FIRST LETTER POSITIONS, ENTER SELECTS" : c.message)
            << c.name;

        const auto s = session(c);
        // Without a message nobody waits for this key, and the blank would go to the menu instead.
        if (!c.message.empty()) s->type(" ");  // the message goes with a key
        s->pick('L');
        EXPECT_TRUE(s->run_src().input_ran_out) << c.name;
        EXPECT_EQ(escaped(s->folder.read("SRC.dfd")), escaped(c.want_dfd)) << c.name;
        EXPECT_EQ(escaped(s->folder.read("SRC.dat")), escaped(c.want_dat)) << c.name;
        EXPECT_EQ(s->row_text(1, 1, 5), c.typed.empty() ? "Title" : "@itle") << c.name << ": back in the editor";
    }
}

TEST_F(WriteCommand, TheFieldListCoversTheWholeDesignWhateverTheRegion) {
    // A screen image of rows 3..5, columns 5..8 sets that region; "@" typed outside it.
    source(sample(), screen::Region{5, 8, 3, 5}, 2);
    host.ext(pc::key::kDown);  // row 2
    type("@@");
    write_command().pick('V').pick('P').pick('F').pick('L');
    run_src();
    // The field lies on row 2, above the region's rows 3 to 5, and is listed all the same.
    EXPECT_EQ(folder.read("SRC.dfd"), "2 1 2 7 \x1b[0;37;40m\r\n");
    const std::string vrm = folder.read("SRC.vrm");
    // Six header bytes, then two bytes for each cell of 4 columns by 3 rows: 6 + 24 = 30. The
    // image keeps to the region although the field list does not.
    ASSERT_EQ(vrm.size(), 6u + 2 * 4 * 3);
    // The length is given because the first byte is zero and would end the string at once. After
    // it come left 5, right 8, top 3, bottom 5 and border 2.
    EXPECT_EQ(vrm.substr(0, 6), std::string("\x00\x05\x08\x03\x05\x02", 6));
    // The border 2 from the image that was read turns up again in the first line of the program.
    EXPECT_EQ(folder.read("SRC.prg").substr(0, 20), "set color  to ,,2 \r\n");
}

TEST_F(WriteCommand, ANewNameFromTheWriteMenuStaysForLaterCommands) {
    write_command('N').type("NEWNAME\r").pick('V').pick('L');
    // This WRITE answers K, keep the name, and so shows that the name kept is now NEWNAME and no
    // longer SRC.
    write_command().pick('F').pick('L');
    run_src();
    EXPECT_EQ(folder.read("NEWNAME.vrm"), screenfiles::encode_screen_image(sample(), {}, 7));
    EXPECT_TRUE(folder.exists("NEWNAME.dfd")) << "the second WRITE writes under the new name";
    EXPECT_FALSE(folder.exists("SRC.dfd"));
    EXPECT_NE(message().find("FILE:NEWNAME GRAPH:"), std::string::npos) << message();
}

TEST_F(WriteCommand, ANewNameFromWritescrIsUsedForTheFilesAfterIt) {
    // F is chosen once before and once after the new name, with no return to the editor between.
    // The first list goes to SRC and the second to OTHER.
    write_command().pick('F').pick('N').type("OTHER\r").pick('F').pick('L');
    run_src();
    EXPECT_TRUE(folder.exists("SRC.dfd"));
    EXPECT_TRUE(folder.exists("OTHER.dfd"));
    EXPECT_TRUE(folder.exists("OTHER.dat"));
    EXPECT_NE(message().find("FILE:OTHER GRAPH:"), std::string::npos) << message();
}

TEST_F(WriteCommand, ANameHoldsEightCharacters) {
    // The ninth key ends the input and is dropped.
    write_command('N').type("ABCDEFGHI").pick('V').pick('L');
    run_src();
    EXPECT_TRUE(folder.exists("ABCDEFGH.vrm"));
    EXPECT_NE(message().find("FILE:ABCDEFGH GRAPH:"), std::string::npos) << message();
}

TEST_F(WriteCommand, AnEmptyNameIsRefusedAndTheNameKept) {
    // The blank takes the message away, and F then goes straight to WRITESCR: an empty name is not
    // asked for again, unlike one that breaks the rule.
    write_command('N').type("\r").type(" ").pick('F').pick('L');
    run_src();
    EXPECT_TRUE(folder.exists("SRC.dfd"));
    EXPECT_FALSE(folder.exists(".dfd"));
    EXPECT_NE(message().find("FILE:SRC GRAPH:"), std::string::npos) << message();

    // Here the prompt is called without the painter, so no title screen key is queued. With no key
    // left for the message, the wait throws, and the caller's name must be unchanged even then.
    Session direct(false);
    direct.host.type("\r");  // and no key for the message: it is still shown
    std::string name = "KEPT";
    {
        pc::MachineScope scope(direct.machine);
        EXPECT_THROW(screenfiles::ask_design_name(name), pc::InputExhausted);
    }
    EXPECT_EQ(name, "KEPT");
    EXPECT_EQ(direct.message(), "NO NAME TYPED, FILE NAME KEPT: KEPT");
}

// A typed name that DOS could not hold is refused with the rule and asked for again; a
// suffix of the design's own files is left out.
TEST(WriteName, ANameDosRefusesIsAskedForAgain) {
    const char* const kRule = "A FILE NAME HOLDS NO CONTROL KEY, BLANK OR \"*+,./:;<=>?[\\]|";
    for (const std::string typed : {"A*B", "A B", "A.B", "A/B", "\x01X", "F|", "\tX"}) {
        // The first session stops with the message still up. The second sends the same name,
        // clears the message with a blank and types a good name at the prompt that comes back.
        Session shown;
        shown.source(sample());
        shown.write_command('N').type(typed + "\r");
        EXPECT_TRUE(shown.run_src().input_ran_out) << escaped(typed);
        EXPECT_EQ(shown.message(), kRule) << escaped(typed) << ": held until a key";

        Session s;
        s.source(sample());
        s.write_command('N').type(typed + "\r").type(" ").type("GOOD\r").pick('V').pick('L');
        EXPECT_TRUE(s.run_src().input_ran_out) << escaped(typed);
        EXPECT_TRUE(s.folder.exists("GOOD.vrm")) << escaped(typed) << ": the name typed next";
        EXPECT_NE(s.message().find("FILE:GOOD GRAPH:"), std::string::npos) << escaped(typed) << s.message();
        // Everything that may be in the folder at the end: the test menus, the design and the one
        // image asked for. Any other entry was made from the refused name, for instance an A.vrm
        // cut from "A.B".
        const std::vector<std::string> before = {"APPEND.vrm", "BLANK.vrm",   "BLOCK.vrm",   "FLDTYPE.vrm",
                                                 "GRAFMENU.vrm", "MENU.vrm",  "PICTURE.vrm", "TXTMODE.vrm",
                                                 "WRITE.vrm",  "WRITESCR.vrm", "SRC.vrm",    "GOOD.vrm"};
        for (const auto& e : std::filesystem::directory_iterator(s.folder.path())) {
            const std::string made = e.path().filename();
            EXPECT_NE(std::find(before.begin(), before.end(), made), before.end())
                << escaped(typed) << ": " << escaped(made);
        }
    }

    Session suffix;
    suffix.source(sample());
    // "FORM.VRM" is exactly eight characters, so it fits the prompt whole and the Enter is still
    // needed to end it. The suffix is dropped before the rule against a dot is applied.
    suffix.write_command('N').type("FORM.VRM\r").pick('V').pick('L');
    suffix.run_src();
    EXPECT_TRUE(suffix.folder.exists("FORM.vrm"));
    EXPECT_FALSE(suffix.folder.exists("FORM.VRM.vrm"));
    EXPECT_NE(suffix.message().find("FILE:FORM GRAPH:"), std::string::npos) << suffix.message();
}

// Esc in the name prompt goes back to the menu it came from, and nothing is renamed.
TEST(WriteName, EscLeavesThePromptForTheMenuBefore) {
    struct Case {
        const char* name;
        std::string keys;  // after Esc, WRITE (I)
    };
    // In the last case Esc comes as the ninth key, when the prompt is full. It must still leave
    // the prompt, not end the input and take ABCDEFGH as the name.
    const Case cases[] = {
        // WRITE: new name, Esc; WRITE again: keep the name; WRITESCR: the image, leave.
        {"from WRITE's new name", "N\rAB\x1bK\rV\rL\r"},
        {"from WRITE's new name, at once", "N\r\x1bK\rV\rL\r"},
        // WRITESCR: new name, Esc, back on WRITESCR: the image, leave.
        {"from WRITESCR's new name", "K\rN\rABCDEFGH\x1bV\rL\r"},
    };
    for (const Case& c : cases) {
        Session s;
        s.source(sample());
        s.host.key(pc::key::kEsc);
        s.pick('I').type(c.keys);
        EXPECT_TRUE(s.run_src().input_ran_out) << c.name;
        EXPECT_TRUE(s.folder.exists("SRC.vrm")) << c.name;
        EXPECT_FALSE(s.folder.exists("AB.vrm")) << c.name;
        EXPECT_FALSE(s.folder.exists("ABCDEFGH.vrm")) << c.name;
        EXPECT_NE(s.message().find("FILE:SRC GRAPH:"), std::string::npos) << c.name << ": " << s.message();
        EXPECT_EQ(s.host.bells, 0) << c.name;
    }
}

// Text pasted into the name prompt is typed there: refused where a typed name is,
// and no more than eight characters of it.
TEST(WriteName, APastedNameIsTypedIn) {
    // Each string is one pasted line, so a text with a line end after it has an empty string as
    // its last line. A tab is not passed as a character but as an item of its own with the flag
    // set.
    const auto paste = [](std::vector<std::string> lines) {
        pc::Paste p;
        for (const std::string& l : lines) {
            pc::PasteLine line;
            for (const char ch : l) line.push_back(ch == '\t' ? pc::PasteItem{0, true} : pc::PasteItem{static_cast<std::uint8_t>(ch)});
            p.lines.push_back(line);
        }
        return p;
    };
    struct Case {
        const char* name;
        pc::Paste pasted;
        const char* after;  // typed after the paste
        const char* file;   // the image written, nullptr: the name refused
        int bells;
    };
    // A paste never ends the prompt, so each case types its own Enter. Of eleven pasted characters
    // eight stay, and the three dropped ones ring the bell once, not three times.
    const Case cases[] = {
        {"a name", paste({"PASTED"}), "\r", "PASTED.vrm", 0},
        {"typed on after", paste({"PA"}), "ST\r", "PAST.vrm", 0},
        {"a line end after it ends nothing", paste({"PASTED", ""}), "\r", "PASTED.vrm", 0},
        {"two lines are joined", paste({"AB", "CD"}), "\r", "ABCD.vrm", 0},
        {"past eight characters, dropped with the bell", paste({"ABCDEFGHIJK"}), "\r", "ABCDEFGH.vrm", 1},
        {"a blank is refused", paste({"A B"}), "\r", nullptr, 0},
        {"a tab is refused", paste({"A\tB"}), "\r", nullptr, 0},
    };
    for (const Case& c : cases) {
        Session s;
        s.source(sample());
        s.write_command('N');
        s.host.paste(c.pasted);
        s.type(c.after);
        // A refused name leaves its message waiting, so menu keys are queued only where the name
        // is taken.
        if (c.file) s.pick('V').pick('L');
        EXPECT_TRUE(s.run_src().input_ran_out) << c.name;
        if (c.file) {
            EXPECT_TRUE(s.folder.exists(c.file)) << c.name << ": " << s.message();
        } else {
            EXPECT_EQ(s.message(), "A FILE NAME HOLDS NO CONTROL KEY, BLANK OR \"*+,./:;<=>?[\\]|") << c.name;
        }
        EXPECT_EQ(s.host.bells, c.bells) << c.name;
    }
}

TEST_F(WriteCommand, TheNamePromptAndItsEcho) {
    write_command('N').type("AB");
    run_src();  // stops while the name is typed
    // The prompt is 23 characters with its blank, so "AB" stands in columns 24 and 25 and the
    // cursor waits in 26.
    EXPECT_EQ(row_text(25, 1, 25), "FILE NAME (no suffix)> AB");
    EXPECT_EQ(cursor_row(), 25);
    EXPECT_EQ(cursor_col(), 26);
}

TEST_F(WriteCommand, TheFormatFileIsAppendedToTheProgramAndGone) {
    const std::string format = "use PEOPLE \r\nset color to 7+/1,7+/1\r\n@4,9 get CITY \r\nread\r\n";
    folder.write("SRC.FMT", format);
    write_command().pick('P').pick('L');
    run_src();
    // The format text follows the program unchanged, and SRC.FMT is gone once its text is in
    // SRC.prg.
    EXPECT_EQ(folder.read("SRC.prg"), crlf(screenfiles::encode_dbase_program(sample(), {}, 7)) + format);
    EXPECT_FALSE(folder.exists("SRC.FMT"));
}

TEST_F(WriteCommand, TheScreenFileThroughTheConsoleGivesTheSameCells) {
    // Cells in 00h at the start are written with their colour like any others, not
    // left to the console's default colours.
    screen::Canvas cv = sample();
    writetest::paint(cv, {{1, 1, "dim", 0x00}, {9, 1, "\xB0\xB1\xB2\xDB", 0x09}, {9, 5, "x", 0x99}, {10, 1, "y", 0x19},
               {10, 80, "e", 0xFF}});
    source(cv);
    host.ext(pc::key::kDown);
    type("@@@@");  // a screen image cannot bring "@" in
    // The expected canvas follows the typed keys: row 2 of the sample is empty, so the four "@"
    // take its 07h. This comes after source(), so SRC.vrm does not hold them.
    writetest::paint(cv, {{2, 1, "@@@@", 0x07}});
    write_command().pick('S').pick('A').pick('C').pick('L');
    run_src();

    // Every cell gets a character and colour that the design does not use, so any cell the file
    // fails to set shows up as a difference.
    pc::MachineScope scope(machine);
    for (std::int16_t r = 1; r <= 25; ++r)
        for (std::int16_t c = 1; c <= 80; ++c) screen::screen_put_cell(r, c, '.', 0x2A);
    screenfiles::show_screen_file("SRC");
    for (int r = 1; r <= 24; ++r)
        for (int c = 1; c <= 80; ++c) {
            const pc::Cell want{cv.chars[screen::at(r, c)], cv.attrs[screen::at(r, c)]};
            ASSERT_EQ(cell(r, c), want) << r << "," << c;
        }
}

TEST_F(WriteCommand, TheScreenImageReadBackGivesTheSameDesign) {
    // The design as it stands after typing "@@": the reference, from a run of its own.
    std::vector<pc::Cell> want;
    {
        Session before;
        before.source(sample());
        before.type("@@");
        before.run_src();
        for (int r = 1; r <= 24; ++r)
            for (int c = 1; c <= 80; ++c) want.push_back(before.cell(r, c));
    }
    ASSERT_EQ(want[0].ch, '@');

    type("@@");
    write_command().pick('V').pick('L');
    host.key(pc::key::kCtrlD).key(pc::key::kCtrlD);
    // This spoils the design after the image was saved. If the read did nothing, these letters
    // would still be there and the comparison would fail.
    type("spoilt");
    host.key(pc::key::kEsc);
    pick('W');  // read
    run_src();
    for (int r = 1; r <= 24; ++r)
        for (int c = 1; c <= 80; ++c) {
            // The reference is one flat list, row after row: row 2, column 1 is entry 80.
            ASSERT_EQ(cell(r, c), want[static_cast<std::size_t>((r - 1) * 80 + c - 1)]) << r << "," << c;
        }
}

TEST_F(WriteCommand, AScreenImageWrittenBackIsTheSameFile) {
    // The region and border differ from the defaults, so a painter that did not carry them from
    // the file it read to the one it writes would change the header.
    const std::string image = screenfiles::encode_screen_image(sample(), screen::Region{2, 60, 3, 20}, 5);
    folder.write("SRC.vrm", image);
    write_command().pick('V').pick('L');
    run_src();
    EXPECT_EQ(folder.read("SRC.vrm"), image);
}

}  // namespace
