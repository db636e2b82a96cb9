// The main menu's own commands, run through the whole painter on test menus whose key
// letters are "QPBCRWIHGDXOEF" (choices 1..14) and "SDBLMNHAPO" (GRAFMENU 1..10).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "painter_harness.h"
#include "pc/key_codes.h"
#include "screenfiles/screen_image.h"

namespace {

using namespace painter_test;
namespace k = pc::key;

// Drives the painter from its title screen into the main menu, runs one command per test and
// checks the screen, the status line and the terminal output it leaves. Keys are queued on the
// scripted host first, and only run() plays them; a run that does not quit stops when the keys are
// used up, on whatever is shown then. A test that needs a second run makes another PainterTest,
// which has its own folder and must write the menus and type the title's key itself, since SetUp
// does this for the fixture alone.
class MainMenu : public PainterTest, public ::testing::Test {
protected:
    void SetUp() override {
        write_test_menus(folder);
        ::unsetenv("COMSPEC");
        host.type(" ");  // past the title
    }
    // Esc, the choice's letter, Enter.
    MainMenu& choose(char letter) {
        // The letter only moves the bar and Enter takes the choice. One letter is enough because
        // none occurs twice in the main menu's "QPBCRWIHGDXOEF".
        host.key(k::kEsc).key(static_cast<std::uint8_t>(letter)).key(k::kEnter);
        return *this;
    }
    // Reads the fixture's own machine, so a test with a second PainterTest has to call
    // row_text(25) on that one.
    std::string status() const { return row_text(25); }
};

TEST_F(MainMenu, QuitWithEscEndsCleanly) {
    host.type("hello");
    choose('Q');
    host.key(k::kEsc);
    const pc::Outcome out = run();
    EXPECT_EQ(out.status, 0);
    // False shows that the program ended by itself on Esc and was not merely stopped for want of
    // keys.
    EXPECT_FALSE(out.input_ran_out);
    EXPECT_NE(host.transcript.find("\x1b[2J\r\nQUIT SELECTED, CONFIRM QUIT\r\nDepress ESCAPE to exit\r\n"
                                   "Depress any other key to resume"),
              std::string::npos);
    const std::string tail = "\x1b[0;33;40m\x1b[2J";
    // Taken from the very end of the transcript, so anything written after the last clearing of
    // the screen fails the test.
    EXPECT_EQ(host.transcript.substr(host.transcript.size() - tail.size()), tail);
    EXPECT_EQ(machine.video().border, 0);
    EXPECT_EQ(cell(1, 1), (pc::Cell{' ', 0x06})) << "cleared in low yellow on black";
    EXPECT_FALSE(machine.video().cursor_hidden());
}

// The quit screen adds a line under its own three when the design has changes its
// files have not taken in.
TEST_F(MainMenu, QuitSaysSoWhenChangesWouldBeLost) {
    const std::string kScreen = "\x1b[2J\r\nQUIT SELECTED, CONFIRM QUIT\r\nDepress ESCAPE to exit\r\n"
                                "Depress any other key to resume";
    // Begins with the line break that follows the last line of kScreen, so it can be looked for
    // directly behind it.
    const std::string kUnsaved = "\r\nThe design has changes that no WRITE has saved: ESCAPE loses them";
    struct Case {
        const char* name;
        std::string typed;
        std::string written;  // WRITE menu letters ("KVL": keep the name, the screen image, leave)
        bool unsaved;
    };
    // The flag follows the order of typing and writing, not whether a file exists: the last case
    // has written one and is unsaved again because of the text typed afterwards.
    const Case cases[] = {
        {"nothing typed", "", "", false},
        {"typed", "hello", "", true},
        {"typed and written", "hello", "KVL", false},
        {"written, then typed", "", "KVL", true},
    };
    for (const Case& c : cases) {
        PainterTest t;
        write_test_menus(t.folder);
        t.host.type(" ");
        t.host.type(c.typed);
        if (!c.written.empty()) {
            t.host.key(k::kEsc).key('I').key(k::kEnter);
            for (const char l : c.written) t.host.key(static_cast<std::uint8_t>(l)).key(k::kEnter);
            // Only the last case gets here: nothing was typed before the WRITE, so this text is
            // the one change the files lack.
            if (c.typed.empty()) t.host.type("typed after");
        }
        // The x answers the quit screen. Without it the run would end with the question still open
        // and would not show that the design resumes.
        t.host.key(k::kEsc).key('Q').key(k::kEnter).key('x');
        EXPECT_TRUE(t.run().input_ran_out) << c.name << ": any other key resumes";
        const auto at = t.host.transcript.rfind(kScreen);
        // Has to stop the test, because the position is used to index the transcript below.
        ASSERT_NE(at, std::string::npos) << c.name;
        // Compares just the length of the warning behind the quit text. What the resumed painter
        // writes later does not matter, and a missing warning gives false.
        const bool said = t.host.transcript.compare(at + kScreen.size(), kUnsaved.size(), kUnsaved) == 0;
        EXPECT_EQ(said, c.unsaved) << c.name;
    }
}

TEST_F(MainMenu, QuitThenAnotherKeyResumesTheDesign) {
    host.type("hello");
    choose('Q');
    // An extended key arrives as two bytes, and both must go as the answer. If the Down were left
    // for the editor, the "!" would land on row 2 instead of behind "hello".
    host.ext(k::kDown);
    host.type("!");
    const pc::Outcome out = run();
    EXPECT_TRUE(out.input_ran_out);
    EXPECT_EQ(row_text(1, 1, 6), "hello!") << "the design and the cursor are where they were";
    EXPECT_NE(status().find("FILE:DEMO"), std::string::npos);
}

TEST_F(MainMenu, ColourOnAndOff) {
    choose('C');
    host.type("a");
    run();
    // ON is followed by two blanks where OFF has one, so COL stays in the same column.
    EXPECT_NE(status().find("COLOR:ON  COL"), std::string::npos);
    EXPECT_EQ(cell(25, 45).attr, 0x07) << "ON in the current Attribute";
    PainterTest again;
    write_test_menus(again.folder);
    again.host.type(" ");
    // The command is a switch: the first round turns colour on and the second turns it off again.
    for (int i = 0; i < 2; ++i) again.host.key(k::kEsc).key('C').key(k::kEnter);
    again.run();
    EXPECT_NE(again.row_text(25).find("COLOR:OFF COL"), std::string::npos);
}

TEST_F(MainMenu, ReadBringsBackTheImageRectangle) {
    screen::Canvas cv;
    // Fills all 80 columns although the region takes only 5 to 9, so a v outside those columns
    // would show that too much was read.
    for (int c = 1; c <= 80; ++c) cv.chars[screen::at(3, c)] = 'v', cv.attrs[screen::at(3, c)] = 0x1E;
    const std::string vrm = screenfiles::encode_screen_image(cv, screen::Region{5, 9, 3, 3}, 4);
    folder.write("DEMO.vrm", vrm);
    host.ext(k::kDown).ext(k::kDown);   // to row 3
    host.type("XXXXXXXXXXXX");          // columns 1..12 of row 3
    choose('W');
    run();
    // Twelve X were typed. Columns 5 to 9 come from the file and the four before and three after
    // stay, so the read lays its rectangle over the design and does not clear it first.
    EXPECT_EQ(row_text(3, 1, 12), "XXXXvvvvvXXX");
    EXPECT_EQ(cell(3, 6).attr, 0x1E);
    EXPECT_EQ(machine.video().border, 4);
    // The rectangle in the file also becomes the painter's current region.
    EXPECT_NE(status().find("COL 5-9 ROW 3-3"), std::string::npos);
}

TEST_F(MainMenu, ReadWithAScreenFileOrNothing) {
    // There is no DEMO.vrm here, so the command turns to the .scr file; its text is placed at row
    // 2, column 3 by its own escape sequence.
    folder.write("DEMO.scr", "\x1b[2;3fscr");
    host.type("typed");
    choose('W');
    run();
    EXPECT_EQ(row_text(1, 1, 5), "typed");
    EXPECT_EQ(row_text(2, 3, 5), "scr");

    PainterTest none;
    write_test_menus(none.folder);
    none.host.type(" typed").key(k::kEsc).key('W').key(k::kEnter);
    none.run();
    EXPECT_EQ(none.row_text(1, 1, 6), "typed ");
    // The first blank goes to the title and the five letters leave the cursor in column 6, where
    // it must still be when there is nothing to read.
    EXPECT_EQ(none.cursor_col(), 6);
}

TEST_F(MainMenu, BorderCycles) {
    choose('O');
    host.key(k::kEnter);
    run();
    EXPECT_EQ(machine.video().border, 8) << "the first step comes before any key";
    PainterTest wrap;
    write_test_menus(wrap.folder);
    wrap.host.type(" ").key(k::kEsc).key('O').key(k::kEnter);
    // Seven keys after the opening step to 8 reach 15, one step for each key.
    wrap.host.type("1234567");  // 8 .. 15
    // One step for the whole extended key, from 15 round to 0. Were its two bytes counted apart,
    // the border would end on another colour.
    wrap.host.ext(k::kUp);      // 0
    wrap.host.key(k::kEnter);
    wrap.run();
    EXPECT_EQ(wrap.machine.video().border, 0);
    EXPECT_NE(wrap.row_text(25).find("FILE:DEMO"), std::string::npos) << "then the redraw pass";
}

TEST_F(MainMenu, GraphicsModesOnTheStatusLine) {
    struct Case {
        char letter;
        const char* text;
    };
    // Each text is filled up to seven characters, so COLOR behind it keeps its place whichever
    // mode is on.
    const Case cases[] = {{'S', "SINGLE "}, {'D', "DOUBLE "}, {'B', "BOLD   "}, {'L', "SOLID  "},
                          {'M', "SHADEL "}, {'N', "SHADEM "}, {'H', "SHADEH "}, {'A', "ARROWS "},
                          {'P', "POINTER"}, {'O', "OFF    "}};
    for (const auto& c : cases) {
        PainterTest t;
        write_test_menus(t.folder);
        // Two menus in one go: G opens the graphics menu, and the case's letter is then looked up
        // there.
        t.host.type(" ").key(k::kEsc).key('G').key(k::kEnter).key(static_cast<std::uint8_t>(c.letter)).key(k::kEnter);
        t.run();
        EXPECT_NE(t.row_text(25).find(std::string("GRAPH:") + c.text + " COLOR"), std::string::npos) << c.text;
    }
}

TEST_F(MainMenu, HelpShowsItsScreenUntilAKey) {
    folder.write("tablhlp.scr", "\x1b[5;5fHELP TEXT\r\n");
    host.type("abc");
    choose('H');
    const pc::Outcome first = run();
    // The keys end with the menu choice, so running out of input here means that the help screen
    // was waiting for one.
    EXPECT_TRUE(first.input_ran_out);
    EXPECT_EQ(row_text(5, 5, 13), "HELP TEXT");

    PainterTest after;
    write_test_menus(after.folder);
    after.folder.write("tablhlp.scr", "\x1b[5;5fHELP TEXT\r\n");
    // The z is the key that closes the help. The nine cells are then blank and the design is back
    // on row 1.
    after.host.type(" abc").key(k::kEsc).key('H').key(k::kEnter).type("z");
    after.run();
    EXPECT_EQ(after.row_text(5, 5, 13), std::string(9, ' '));
    EXPECT_EQ(after.row_text(1, 1, 3), "abc");
}

TEST_F(MainMenu, ReturnGoesBackToTheDesign) {
    host.type("abc");
    choose('E');
    host.type("d");
    run();
    EXPECT_EQ(row_text(1, 1, 4), "abcd");
}

TEST_F(MainMenu, EscAndARightClickCloseItAsReturnDoes) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas in the table can capture nothing and get the
        // host passed in.
        void (*close)(host::ScriptedHost&);
    };
    const Case cases[] = {
        {"the return line", [](host::ScriptedHost& h) { h.key('E').key(k::kEnter); }},
        {"Esc", [](host::ScriptedHost& h) { h.key(k::kEsc); }},
        {"a right click beside the menu", [](host::ScriptedHost& h) { h.click(10, 10, pc::MouseButton::right); }},
        {"a right click on one of its lines", [](host::ScriptedHost& h) { h.click(3, 52, pc::MouseButton::right); }},
    };
    std::vector<std::string> returned;
    for (const Case& c : cases) {
        PainterTest t;
        write_test_menus(t.folder);
        t.host.type(" abc").key(k::kEsc);
        c.close(t.host);
        t.host.type("d");
        t.run();
        EXPECT_EQ(t.row_text(1, 1, 4), "abcd") << c.name;
        // No bell tells this Esc apart from one in a plain menu_select, which looks it up as a
        // letter and beeps when no choice has it.
        EXPECT_EQ(t.host.bells, 0) << c.name;
        std::vector<std::string> rows;
        for (int r = 1; r <= 25; ++r) rows.push_back(t.row_text(r));
        // The first case is the return line, and its rows become the pattern for the others. Only
        // characters are compared, not attributes.
        if (returned.empty()) returned = rows;
        EXPECT_EQ(rows, returned) << c.name << ": the screen as after the return line";
    }
}

struct ShellCase {
    const char* name;
    const char* comspec;  // nullptr: not set
    std::string line;
    // Looked for as a part of the recorded command, so "y" is enough for the long line: "/bin/sh
    // -c " has no y in it.
    const char* run;      // the command recorded, nullptr: none
};

TEST_F(MainMenu, ShellCommand) {
    // The two long lines sit on either side of the limit: 123 characters still run and 124 do not.
    const ShellCase cases[] = {
        {"runs the line", "/bin/sh", "echo hi", "/bin/sh -c echo hi"},
        {"an empty line runs an empty command", "/bin/sh", "", "/bin/sh -c "},
        {"nothing without COMSPEC", nullptr, "echo hi", nullptr},
        {"nothing for 124 characters", "/bin/sh", std::string(124, 'x'), nullptr},
        {"123 characters run", "/bin/sh", std::string(123, 'y'), "y"},
        {"ctrl-c breaks the line off and nothing runs", "/bin/sh", "echo hi\x03", nullptr},
    };
    for (const auto& c : cases) {
        PainterTest t;
        write_test_menus(t.folder);
        // The environment belongs to the whole process, so it is set before the run and taken away
        // after it, or the next case would inherit it.
        if (c.comspec) ::setenv("COMSPEC", c.comspec, 1);
        else ::unsetenv("COMSPEC");
        // The k is there for HIT ANY KEY TO CONTINUE, which appears even when no command is run.
        t.host.type(" typed").key(k::kEsc).key('X').key(k::kEnter).type(c.line).key(k::kEnter).key('k');
        t.run();
        ::unsetenv("COMSPEC");
        if (c.run == nullptr) {
            EXPECT_TRUE(t.host.commands.empty()) << c.name;
        } else {
            // Must hold before commands[0] is read.
            ASSERT_EQ(t.host.commands.size(), 1u) << c.name;
            EXPECT_NE(t.host.commands[0].find(c.run), std::string::npos) << c.name;
        }
        EXPECT_NE(t.host.transcript.find("\r\nHIT ANY KEY TO CONTINUE"), std::string::npos) << c.name;
        EXPECT_EQ(t.row_text(1, 1, 5), "typed") << c.name << ": the design comes back";
        EXPECT_EQ(t.host.keys_left(), 0u) << c.name;
    }
}

}  // namespace
