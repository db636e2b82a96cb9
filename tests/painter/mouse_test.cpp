// The mouse in the painter, on the scripted host with the test menus (MENU
// "QPBCRWIHGDXOEF" from row 3 down, image columns 50..80; GRAFMENU "SDBLMNHAPO"):
// clicks in the editor, drags that draw, menus, the palette, block and region corners.
#include <gtest/gtest.h>

#include "painter/palette.h"
#include "painter_harness.h"
#include "pc/key_codes.h"

namespace {

using namespace painter_test;
namespace k = pc::key;

// The screen row of a test menu's choice n.
std::string menu_row(int n) { return std::to_string(2 + n) + ",60"; }

// The painter run on a script (after the title), and everything it left on the screen.
struct Painted {
    // Each run has its own folder, host and machine, so two runs can be held side by side and
    // compared. It can still be read after the constructor has ended.
    PainterTest t;
    // The whole run happens here: the menus must be in the folder before it starts, and the blank
    // takes the title away before the script's first key. The object then holds the screen on
    // which the run stopped.
    explicit Painted(const std::string& script) {
        write_test_menus(t.folder);
        t.host.type(" ");
        play(t.host, script);
        t.run();
    }
    // Character and attribute of all 2000 cells in turn, 4000 bytes, so two screens that differ
    // only in colour are unequal too.
    std::string screen() const {
        std::string s;
        for (int r = 1; r <= 25; ++r)
            for (int c = 1; c <= 80; ++c) {
                s += static_cast<char>(t.cell(r, c).ch);
                s += static_cast<char>(t.cell(r, c).attr);
            }
        return s;
    }
    // Written as "row,column", the same form the scripts use.
    std::string cursor() const { return std::to_string(t.cursor_row()) + "," + std::to_string(t.cursor_col()); }
};

// Where two runs first differ, for the failure message.
std::string first_difference(const Painted& a, const Painted& b) {
    // Both parts are shown as decimal numbers, since many of the characters compared are line
    // glyphs.
    const auto show = [](pc::Cell x) { return std::to_string(x.ch) + "/" + std::to_string(x.attr); };
    for (int r = 1; r <= 25; ++r)
        for (int c = 1; c <= 80; ++c)
            if (a.t.cell(r, c) != b.t.cell(r, c))
                return "at " + std::to_string(r) + "," + std::to_string(c) + ": " + show(a.t.cell(r, c)) + " against " +
                       show(b.t.cell(r, c));
    return "nowhere";
}

// Plays one script by mouse and one by keys, each in a fresh painter, and wants the same cells,
// the same cursor and the same number of bells. It shows only that the two ways agree, so several
// tests below also check fixed glyphs or attributes.
void expect_same(const char* name, const std::string& by_mouse, const std::string& by_keys) {
    const Painted m(by_mouse);
    const Painted k(by_keys);
    // Compared as a truth value, so a failure prints the first differing cell and not two whole
    // screens. The search for that cell runs only when the check fails.
    EXPECT_TRUE(m.screen() == k.screen()) << name << ": the screens differ " << first_difference(m, k);
    EXPECT_EQ(m.cursor(), k.cursor()) << name;
    EXPECT_EQ(m.t.host.bells, k.t.host.bells) << name;
}

TEST(MouseEditor, ALeftPressPutsTheCursorOnRows1To24) {
    struct Case {
        const char* name;
        std::string script;  // then "x" is typed
        int row, col;        // where the x lands
    };
    const Case cases[] = {
        {"a click", "click:10,40", 10, 40},
        {"the press alone", "press:24,79", 24, 79},
        {"row 1, column 1", "at:5,5 click:1,1", 1, 1},
        {"the status line is not for the cursor", "at:5,5 click:25,10", 5, 5},
        {"a right click does nothing here", "at:5,5 right:9,9", 5, 5},
        {"nor a drag or a release without a press", "at:5,5 drag:9,9 release:9,9", 5, 5},
        {"the last press wins", "click:3,3 press:4,4 release:6,6", 4, 4},
    };
    for (const Case& c : cases) {
        // 78h is the x. It is typed last, so it marks the cell on which the mouse left the cursor.
        const Painted r(c.script + " x:78");
        EXPECT_EQ(r.t.cell(c.row, c.col).ch, 'x') << c.name;
        EXPECT_EQ(r.t.cursor_row(), c.row) << c.name;
        // Typing moves the cursor one to the right. The cases stay left of column 80, so this
        // holds for each of them.
        EXPECT_EQ(r.t.cursor_col(), c.col + 1) << c.name;
        EXPECT_EQ(r.t.host.bells, 0) << c.name;
    }
}

TEST(MouseEditor, ADragDrawsAsTheArrowsDo) {
    // Enter at the end redraws the Canvas: the screens compared are the designs.
    struct Case {
        const char* name;
        std::string by_mouse, by_keys;
    };
    // A jump is filled in cell by cell, along the row and then along the column: from 2,2 to 4,5
    // it is three steps right and two down. Positions on row 25 are passed over, so the stroke
    // from 24,5 to 24,8 comes out as three steps along row 24. In the key scripts, g:O followed by
    // g:S stands for a fresh start.
    const Case cases[] = {
        {"a box, cell by cell", "g:S press:5,5 drag:5,6 drag:5,7 drag:5,8 drag:6,8 drag:7,8 drag:7,7 drag:7,6 drag:7,5 drag:6,5 drag:5,5 release:5,5 enter",
         "at:5,5 g:S > > > v v < < < ^ ^ enter"},
        {"a box from its corners: each jump in single steps", "g:S press:5,5 drag:5,8 drag:7,8 drag:7,5 drag:5,5 release:5,5 enter",
         "at:5,5 g:S > > > v v < < < ^ ^ enter"},
        {"a diagonal jump goes along the row first", "g:S press:2,2 drag:4,5 enter", "at:2,2 g:S > > > v v enter"},
        {"up and to the left", "g:D press:10,10 drag:8,6 enter", "at:10,10 g:D < < < < ^ ^ enter"},
        {"a stroke across a line drawn by keys joins it",
         "at:3,1 g:S > > > > > g:O g:S press:2,3 drag:4,3 release:4,3 enter", "at:3,1 g:S > > > > > g:O at:2,3 g:S v v enter"},
        {"keys go on from where the drag ended", "g:S press:5,5 drag:5,8 release:5,8 v v enter", "at:5,5 g:S > > > v v enter"},
        {"a stroke begun on the cursor goes on from the keys' line", "at:5,5 g:S > > > press:5,8 drag:7,8 enter",
         "at:5,5 g:S > > > v v enter"},
        {"a stroke begun elsewhere starts afresh, as after OFF", "at:5,5 g:S > > > press:9,2 drag:11,2 drag:11,5 enter",
         "at:5,5 g:S > > > g:O at:9,2 g:S v v > > > enter"},
        {"and so does the next one", "g:D press:3,3 drag:3,6 release:3,6 press:6,6 drag:9,6 enter",
         "at:3,3 g:D > > > g:O at:6,6 g:D v v v enter"},
        {"a drag onto the status line waits for the pointer to come back", "g:S press:24,5 drag:25,5 drag:25,9 drag:24,8 enter",
         "at:24,5 g:S > > > enter"},
        {"bold and colour", "pal:3 colour g:B press:6,6 drag:6,7 drag:5,7 drag:5,6 drag:6,6 enter",
         "pal:3 colour at:6,6 g:B > ^ < v enter"},
        {"off: the cursor follows and draws nothing", "press:5,5 drag:7,9 x:41", "at:7,9 x:41"},
    };
    for (const Case& c : cases) expect_same(c.name, c.by_mouse, c.by_keys);

    // The same box once more, with its glyphs named, since both ways could agree on a wrong one.
    const Painted box("g:S press:5,5 drag:5,8 drag:7,8 drag:7,5 drag:5,5 release:5,5 enter");
    // The first cell is C2h, a T, and not a corner: the first step laid a straight line there, and
    // the last step joined it from below.
    const std::pair<std::pair<int, int>, int> glyphs[] = {{{5, 5}, 0xC2}, {{5, 6}, 0xC4}, {{5, 8}, 0xBF}, {{6, 8}, 0xB3},
                                                          {{7, 8}, 0xD9}, {{7, 5}, 0xC0}, {{6, 5}, 0xB3}};
    for (const auto& [at, ch] : glyphs) EXPECT_EQ(box.t.cell(at.first, at.second).ch, ch) << at.first << "," << at.second;
    // The keys draw along row 3 and the mouse goes down column 3, so they meet at 3,3.
    const Painted cross("at:3,1 g:S > > > > > g:O g:S press:2,3 drag:4,3 release:4,3");
    EXPECT_EQ(cross.t.cell(3, 3).ch, 0xC5) << "the crossing";
}

// A click away from the cursor is a jump that the keys cannot make: the line the
// arrows draw next starts afresh there, straight along its first move, not with a
// corner turned from the line the cursor left. (Home, Tab and the other keys that jump
// keep the direction.)
TEST(MouseEditor, ALineDrawnAfterAClickElsewhereStartsStraight) {
    struct Case {
        const char* name;
        std::string by_mouse, by_keys;
    };
    // The key scripts turn drawing off for the jump and on again after it, which drops the old
    // direction. The click on 2,4 is the exception: the cursor is there already, so the line goes
    // on and turns its corner.
    const Case cases[] = {
        {"down after a click", "at:2,2 g:S > > click:5,5 v", "at:2,2 g:S > > g:O at:5,5 g:S v"},
        {"a box after a click closes as one drawn from a fresh start",
         "at:2,2 g:S > > click:5,5 v v > > > ^ ^ < < <", "at:2,2 g:S > > g:O at:5,5 g:S v v > > > ^ ^ < < <"},
        {"double, left after a click", "at:2,9 g:D v click:8,20 < <", "at:2,9 g:D v g:O at:8,20 g:D < <"},
        {"a click on the cursor goes on with the line", "at:2,2 g:S > > click:2,4 v", "at:2,2 g:S > > v"},
        {"a click with drawing off, then a mode", "at:2,2 g:S > > g:O click:6,6 g:S v", "at:2,2 g:S > > g:O at:6,6 g:S v"},
    };
    // The Enter redraws the Canvas on both sides, as in the drag test, so the designs are
    // compared.
    for (const Case& c : cases) expect_same(c.name, c.by_mouse + " enter", c.by_keys + " enter");
    const Painted drawn("at:2,2 g:S > > click:5,5 v");
    EXPECT_EQ(drawn.t.cell(5, 5).ch, 0xB3) << "a straight line, where the keys' direction gave a corner";
}

TEST(MouseEditor, EachDrawingMoveOfADragIsAStepToUndo) {
    // Ten moves from 5,5 round to 5,5 again. After three undos and two redos, nine of them stand.
    const std::string box = "at:5,5 g:S > > > v v < < < ^ ^ ";
    struct Case {
        const char* name;
        std::string by_mouse, by_keys;
    };
    // Undo works by cell and not by stroke: the drag to 5,8 and 7,8 is three steps and two, so
    // five undos are needed to empty it. Undoing a stroke's first move must also bring back the
    // fresh start its press made; otherwise the next Down would turn a corner from the older line.
    const Case cases[] = {
        {"a jump of three cells is three steps", "g:S press:5,5 drag:5,8 undo undo", "at:5,5 g:S > > > undo undo"},
        {"undone and redone", "g:S press:5,5 drag:5,8 drag:7,8 undo undo undo redo undo-bs redo",
         "at:5,5 g:S > > > v v undo undo undo redo undo-bs redo"},
        {"the whole stroke undone", "g:S press:5,5 drag:5,8 drag:7,8 release:7,8 undo undo undo undo undo", "at:5,5 g:S"},
        {"undoing the first move of a stroke gives back the fresh start of its press",
         "at:5,5 g:S > > > press:9,1 drag:10,1 undo v",
         "at:5,5 g:S > > > g:O home pgdn pgdn pgdn pgdn pgdn pgdn pgdn pgdn g:S v"},
        {"a box by keys, three undos, two redos, then a stroke across it by the mouse",
         box + "undo undo undo redo redo press:6,3 drag:6,4 drag:6,10 release:6,10 press:3,7 drag:9,7",
         box + "undo undo undo redo redo g:O at:6,3 g:S > > > > > > > g:O at:3,7 g:S v v v v v v"},
    };
    for (const Case& c : cases) expect_same(c.name, c.by_mouse + " enter", c.by_keys + " enter");

    // Here the stroke along row 6 is a single jump from column 3 to 10, and the one down column 7
    // goes from row 3 to 9.
    const Painted drawn(box + "undo undo undo redo redo press:6,3 drag:6,10 release:6,10 press:3,7 drag:9,7");
    // The last Up is still undone: the left side is open above 7,5, and 5,5 is the ─ laid
    // first. The strokes cross the rest of the box.
    const std::pair<std::pair<int, int>, int> glyphs[] = {{{5, 5}, 0xC4}, {{6, 5}, 0xC4}, {{6, 8}, 0xC5},
                                                          {{5, 7}, 0xC5}, {{7, 7}, 0xC5}, {{6, 7}, 0xC5},
                                                          {{7, 5}, 0xC0}, {{5, 8}, 0xBF}};
    for (const auto& [at, ch] : glyphs) EXPECT_EQ(drawn.t.cell(at.first, at.second).ch, ch) << at.first << "," << at.second;
}

TEST(MouseEditor, OnlyADragThatBeganInTheEditorDraws) {
    struct Case {
        const char* name;
        std::string by_mouse, by_keys;
    };
    // A drag needs a press that the editor itself took. Choice 13 is the return line: its press
    // closes the menu, and the drag that follows neither draws nor moves the cursor. After Home
    // the button is still down, but the stroke is over.
    const Case cases[] = {
        {"no press", "at:5,5 g:S drag:5,6 drag:5,9", "at:5,5 g:S"},
        {"the press chose a menu line", "at:5,5 g:S x:1B press:" + menu_row(13) + " drag:5,9", "at:5,5 g:S x:1B x:45 enter"},
        {"after the release", "g:S press:5,5 drag:5,7 release:5,7 drag:5,9", "at:5,5 g:S > >"},
        {"a key ends it", "g:S press:5,5 drag:5,7 home drag:5,9", "at:5,5 g:S > > home"},
    };
    for (const Case& c : cases) expect_same(c.name, c.by_mouse, c.by_keys);
}

TEST(MouseMenus, AClickChoosesAMainMenuLine) {
    // Choice 9 opens the graphics menu and choice 1 there is SINGLE; neither click is followed by
    // an Enter.
    const Painted graphics("x:1B click:" + menu_row(9) + " click:" + menu_row(1));
    EXPECT_NE(graphics.t.row_text(25).find("GRAPH:SINGLE"), std::string::npos) << graphics.t.row_text(25);
    expect_same("the graphics menu", "x:1B click:" + menu_row(9) + " click:" + menu_row(2) + " > >", "g:D > >");
    // The A typed afterwards shows whether colour is really on, as it takes the current attribute.
    expect_same("colour on", "x:1B click:" + menu_row(4) + " x:41", "colour x:41");
}

TEST(MouseMenus, WriteByClicks) {
    // WRITE, keep the name, the screen file, ANSI, not cleared, leave.
    const std::string typed = "x:48 x:69 at:3,3 x:21 ";
    // The clicks follow the letters I, K, S, A, N and L of the key script below, one menu after
    // another. Each menu opens in the same place, so a row means the choice with that number in
    // whichever is open.
    const Painted by_mouse(typed + "x:1B click:" + menu_row(7) + " click:" + menu_row(1) + " click:" + menu_row(1) +
                       " click:" + menu_row(1) + " click:" + menu_row(2) + " click:" + menu_row(5));
    const Painted by_keys(typed + "x:1B x:49 enter x:4B enter x:53 enter x:41 enter x:4E enter x:4C enter");
    // Both files must be there before they are compared.
    ASSERT_TRUE(by_keys.t.folder.exists("DEMO.scr"));
    ASSERT_TRUE(by_mouse.t.folder.exists("DEMO.scr"));
    EXPECT_EQ(by_mouse.t.folder.read("DEMO.scr"), by_keys.t.folder.read("DEMO.scr"));
    EXPECT_EQ(by_mouse.screen(), by_keys.screen());
}

TEST(MousePalette, ALeftClickTakesAColour) {
    struct Case {
        const char* name;
        std::string script;  // then Enter, for a palette still open
        int result, attribute;
    };
    // Row and column, each less 1, are the two halves of the attribute: 3,5 gives 24h and 16,16
    // gives FFh. The palette opens on 01h, which is what Enter returns when the mouse has taken
    // nothing, and one Down makes it 11h.
    const Case cases[] = {
        {"a colour", "click:3,5", 0, 0x24},
        {"the corner", "press:16,16", 0, 0xFF},
        {"black on black", "> > click:1,1", 0, 0x00},
        {"the frame is no colour", "click:17,5 click:3,17", 0, 0x01},
        {"nor the design beside it", "v click:3,40", 0, 0x11},
        {"a release or a drag takes nothing", "release:3,5 drag:4,4", 0, 0x01},
        {"a right click is Esc", "v right:3,5", -1, 0x5A},
    };
    for (const Case& c : cases) {
        PainterTest t;
        play(t.host, c.script + " enter");
        // None of the cases picks this value, so finding it after a right click shows that leaving
        // the palette does not touch the caller's attribute.
        std::uint8_t attr = 0x5A;
        // Neither 0 for a colour taken nor -1 for Esc, so a palette that never returned is
        // noticed.
        int result = -2;
        pc::run_program(t.machine, [&] { result = painter::colour_palette(&attr); });
        EXPECT_EQ(result, c.result) << c.name;
        EXPECT_EQ(attr, c.attribute) << c.name;
        EXPECT_EQ(t.host.bells, 0) << c.name;
    }
    // From the main menu, then typed in with colour on.
    expect_same("through the menu", "x:1B click:" + menu_row(2) + " click:2,5 colour x:41", "x:1B x:50 enter v > > > enter colour x:41");
    const Painted typed("x:1B click:" + menu_row(2) + " click:2,5 colour x:41");
    // Fixes the colour itself, which the comparison above does not.
    EXPECT_EQ(typed.t.cell(1, 1), (pc::Cell{'A', 0x14}));
}

// Blocks (MENU choice 3) and the region (choice 5) over rows of letters, in 0Fh.
const std::string kRows = [] {
    std::string s;
    // Row 25 is the status line and is left out.
    for (int r = 1; r <= 24; ++r) {
        s += "at:" + std::to_string(r) + ",1";
        // The number is written in decimal digits but read by the script as hex, so row 1 gets
        // "62", a b. Rows next to each other differ, and the pattern starts again after twenty
        // rows.
        for (int c = 0; c < 80; ++c) s += " x:" + std::to_string(61 + r % 20);
        s += ' ';
    }
    // The colour is picked after the typing: fourteen steps from 01h give 0Fh, while the rows keep
    // 07h. A block painted later therefore stands out from them.
    return s + "pal:14 ";
}();
// Ends with the command waiting for its first corner, so the next press or Enter sets it.
const std::string kBlock = "x:1B click:" + menu_row(3) + " ";
const std::string kRegion = "x:1B click:" + menu_row(5) + " ";

TEST(MouseCorners, APressAndItsReleaseOrTwoClicks) {
    struct Case {
        const char* name;
        std::string by_mouse, by_keys;
    };
    // A release ends the block only if the pointer was dragged since the press. That is why a
    // plain click sets just one corner, while a drag that returns to 6,6 sets both on the same
    // cell. A release with no press before it is ignored, and one on row 25 leaves the corner at
    // 24,12, the last cell the drag reached. A right click is one Esc, matched by x:1B in the key
    // scripts.
    const Case cases[] = {
        {"a block dragged up and left", kBlock + "press:5,10 drag:4,9 drag:3,7 release:3,7",
         "at:5,10 x:1B x:42 enter enter ^ ^ < < < enter"},
        {"a block by two clicks", kBlock + "click:5,10 click:3,7", "at:5,10 x:1B x:42 enter enter ^ ^ < < < enter"},
        {"one cell by two clicks on it", kBlock + "click:6,6 click:6,6", "at:6,6 x:1B x:42 enter enter enter"},
        {"a drag that comes back to its first cell", kBlock + "press:6,6 drag:6,7 drag:6,6 release:6,6",
         "at:6,6 x:1B x:42 enter enter enter"},
        {"the first corner by keys, the second by a click", kBlock + "at:9,9 enter release:2,2 click:12,20",
         "at:9,9 x:1B x:42 enter enter v v v > > > > > > > > > > > enter"},
        {"a release on the status line leaves the corner where the drag was",
         kBlock + "press:20,10 drag:24,12 drag:25,14 release:25,14", "at:20,10 x:1B x:42 enter enter v v v v > > enter"},
        {"the region by a drag", kRegion + "press:13,30 drag:10,28 release:10,28", "at:13,30 x:1B x:52 enter enter ^ ^ ^ < < enter"},
        {"a right click at the first corner is Esc", kBlock + "right:5,5 x:41", "x:1B x:42 enter x:1B x:41"},
        {"and at the second", kBlock + "press:5,5 drag:7,9 right:7,9 x:41",
         "at:5,5 x:1B x:42 enter enter v v > > > > x:1B x:41"},
    };
    // Both sides start from the same filled rows, so every cell a block changes can be seen.
    for (const Case& c : cases) expect_same(c.name, kRows + c.by_mouse, kRows + c.by_keys);

    const Painted block(kRows + kBlock + "press:5,10 drag:3,7 release:3,7");
    EXPECT_EQ(block.t.cell(4, 8).attr, 0x0F);
    // The block covers columns 7 to 10 of rows 3 to 5, so 4,11 is the first cell to its right and
    // keeps the colour it was typed in.
    EXPECT_EQ(block.t.cell(4, 11).attr, 0x07);
    EXPECT_EQ(block.cursor(), "3,7") << "on the second corner";
    const Painted region(kRows + kRegion + "press:13,30 drag:10,28 release:10,28");
    // The drag ran up and to the left, yet the status line gives the smaller column and row first.
    EXPECT_NE(region.t.row_text(25).find("COL 28-30 ROW 10-13"), std::string::npos) << region.t.row_text(25);
    EXPECT_EQ(region.cursor(), "13,30") << "on the first corner";
}

TEST(MouseCorners, TheDragIsPreviewedAsTheKeysPreviewIt) {
    // The run ends inside the second corner's loop, with the preview on the screen.
    expect_same("a block", kRows + kBlock + "press:5,10 drag:2,5 drag:8,12 drag:4,8",
                kRows + "at:5,10 x:1B x:42 enter enter ^ ^ ^ < < < < < v v v v v v > > > > > > > ^ ^ ^ ^ < < < <");
    // The same for the region: ten rows down and twenty columns right of the first corner, then
    // back past it to 5,30.
    expect_same("the region", kRows + kRegion + "press:10,40 drag:20,60 drag:5,30",
                kRows + "at:10,40 x:1B x:52 enter enter v v v v v v v v v v > > > > > > > > > > > > > > > > > > > > "
                        "^ ^ ^ ^ ^ ^ ^ ^ ^ ^ ^ ^ ^ ^ ^ < < < < < < < < < < < < < < < < < < < < < < < < < < < < < <");
}

}  // namespace
