// Undo (Alt-Backspace, Alt-U) and redo (Alt-Y) in the editor loop, with the menus and
// files of a test folder (menu letters "QPBCRWIHGDXOEF", GRAFMENU "SDBLMNHAPO").
#include <gtest/gtest.h>

#include <sstream>

#include "painter_harness.h"
#include "pc/key_codes.h"
#include "screen/screen_ops.h"
#include "screenfiles/screen_image.h"

namespace {

using namespace painter_test;
namespace k = pc::key;

using Keys = std::vector<pc::Key>;

// The left list is taken by value and grown, so a chain such as to(3, 3) + text("x") builds on a
// copy, and shared lists like kUndo and kBoxMoves stay unchanged.
Keys operator+(Keys a, const Keys& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
Keys ord(std::uint8_t byte, int times = 1) { return Keys(static_cast<std::size_t>(times), pc::ordinary_key(byte)); }
// A count of 0 gives an empty list, which to(1, 1) and region(0, 0) rely on. A negative count
// would become a huge size_t, so the rows and columns given to to() start at 1.
Keys ext(std::uint8_t scan, int times = 1) { return Keys(static_cast<std::size_t>(times), pc::extended_key(scan)); }
Keys text(std::string_view s) {
    Keys ks;
    // The cast keeps bytes above 7Fh, such as the \xC4 of a drawn line, from turning negative
    // where char is signed.
    for (char c : s) ks.push_back(pc::ordinary_key(static_cast<std::uint8_t>(c)));
    return ks;
}
// Home, then down and right: a way there that draws only while drawing is OFF.
Keys to(int row, int col) { return ext(k::kHome) + ext(k::kDown, row - 1) + ext(k::kRight, col - 1); }
// The letter must be one of the folder's menu letters, so write_test_menus has to run before these
// keys are played.
Keys menu(char letter) { return ord(k::kEsc) + text(std::string(1, letter)) + ord(k::kEnter); }
// Two menus deep: G in the first, then a letter of GRAFMENU. The same letter may differ between
// them: menu('P') opens the palette, graph('P') chooses the pointer.
Keys graph(char letter) { return menu('G') + text(std::string(1, letter)) + ord(k::kEnter); }
// The palette from 01h, `steps` to the right, Enter.
Keys palette(int steps) { return menu('P') + ext(k::kRight, steps) + ord(k::kEnter); }
// The region command: the first corner at the cursor, the second `down` rows and
// `right` columns away.
Keys region(int down, int right) {
    // Both corners belong to the region: from 5,5, region(3, 3) covers rows and columns 5 to 8,
    // and region(0, 0) is the single cell under the cursor.
    return menu('R') + ord(k::kEnter) + ext(k::kDown, down) + ext(k::kRight, right) + ord(k::kEnter);
}

// Each of these is a list of one key, so it chains with + like the others; kUndo[0] is the bare
// key, for filling a long run.
const Keys kUndo = ext(k::kAltBackspace);
const Keys kUndoU = ext(k::kAltU);
const Keys kRedo = ext(k::kAltY);

// What a step may change and undo must put back.
struct Seen {
    // Row after row, 80 cells each: the cell at row r, column c is rows[(r - 1) * 80 + c - 1].
    std::vector<pc::Cell> rows;  // rows 1..25 as shown
    // Kept apart from the screen because the two may rightly differ: a cell outside the region
    // shows 7Fh while the Canvas keeps its own attribute.
    screen::Plane chars, attrs;  // the Canvas
    int row = 0, col = 0;        // the editor's cursor
    int screen_row = 0, screen_col = 0;
    // These don't have to show on the screen, but they bear on how the next move joins, so an undo
    // that missed them could look right and still draw a wrong corner later.
    int previous_graph_mode = 0, direction = 0;
};

// The first difference, or "" when there is none.
std::string difference(const Seen& a, const Seen& b) {
    std::ostringstream out;
    // Both lists come from seen() and so have the same 2,000 cells; the loop relies on that. Index
    // 165 is reported as screen 3,6: 165 / 80 + 1 and 165 % 80 + 1.
    for (std::size_t i = 0; i < a.rows.size(); ++i)
        if (a.rows[i] != b.rows[i]) {
            out << "screen " << i / 80 + 1 << "," << i % 80 + 1 << ": " << int(a.rows[i].ch) << "/"
                << int(a.rows[i].attr) << " against " << int(b.rows[i].ch) << "/" << int(b.rows[i].attr);
            return out.str();
        }
    // Here the plane's own row and column are printed, without the + 1 used for the screen.
    for (int i = 0; i < static_cast<int>(a.chars.size()); ++i)
        if (a.chars[i] != b.chars[i] || a.attrs[i] != b.attrs[i]) {
            out << "Canvas " << i / screen::kPlaneCols << "," << i % screen::kPlaneCols;
            return out.str();
        }
    // One difference is enough, so the chain stops at the first. Region, border and palette colour
    // are not compared as fields: they are settings, which an undo leaves alone. They count only
    // as far as they show on the screen.
    if (a.row != b.row || a.col != b.col) out << "cursor " << a.row << "," << a.col << " against " << b.row << "," << b.col;
    else if (a.screen_row != b.screen_row || a.screen_col != b.screen_col) out << "screen cursor";
    else if (a.previous_graph_mode != b.previous_graph_mode) out << "previous GraphMode";
    else if (a.direction != b.direction) out << "direction " << a.direction << " against " << b.direction;
    return out.str();
}

// The editor loop on the test's own state, from the blank screen on.
struct Session : PainterTest {
    // Separate from start(), so that a test can put its DEMO files into the folder in between.
    Session() { write_test_menus(folder); }
    void start() { start_editing(); }
    // Queues the whole list on the host, then lets the editor loop work through it. The state
    // carries over from one call to the next, so a test can split its keys wherever it wants to
    // look at the result.
    void press(const Keys& ks) {
        for (const pc::Key& key : ks) {
            if (key.extended) host.ext(key.code);
            else host.key(key.code);
        }
        keys();
    }
    // Everything is copied, so a Seen stays as it was while later keys change the session.
    Seen seen() const {
        Seen s;
        for (int r = 1; r <= 25; ++r)
            for (int c = 1; c <= 80; ++c) s.rows.push_back(cell(r, c));
        s.chars = canvas.chars;
        s.attrs = canvas.attrs;
        s.row = st.cursor_row;
        s.col = st.cursor_col;
        // The cursor as the screen has it, read separately from the editor's own in st: an undo
        // has to put back both.
        s.screen_row = cursor_row();
        s.screen_col = cursor_col();
        s.previous_graph_mode = st.previous_graph_mode;
        s.direction = st.direction;
        return s;
    }
    // Cells written on the screen alone, as another part of the program may leave them.
    void draw_on_screen(int row, int col, std::string_view s) {
        // screen_put_cell is not told which machine to write to, so the scope has to last for all
        // the writes.
        pc::MachineScope scope(machine);
        for (char ch : s) screen::screen_put_cell(static_cast<std::int16_t>(row), static_cast<std::int16_t>(col++),
                                                  static_cast<std::uint8_t>(ch), 0x5E);
    }
};

// Rows 22..24 end in "abcdef", "ghijkl", "mnopqr"; rows 3 and 4 read "first", "second".
Keys some_text() {
    // Each to() begins with Home, so it doesn't matter where the cursor went after the six letters
    // filled columns 75 to 80.
    return to(22, 75) + text("abcdef") + to(23, 75) + text("ghijkl") + to(24, 75) + text("mnopqr") + to(3, 1) +
           text("first") + to(4, 1) + text("second");
}

struct StepCase {
    const char* name;
    Keys before;                   // what leads up to the step
    // May be many keys, as with a block colouring, but has to count as one step: a single undo
    // must take it all back.
    Keys step;
    const char* scr = nullptr;     // DEMO.scr, for a read
    // The Canvas does not hold this text until the step takes it in.
    const char* drawn = nullptr;   // on row 10 of the screen alone, before the step
};

TEST(Undo, EachKindOfStepUndoneAndRedone) {
    // Where a case has region(5, 10) after to(5, 1), the region is rows 5 to 10, columns 1 to 11.
    // The words in rows 3 and 4 then lie outside it and are dimmed, so the step and its undo must
    // handle both looks of a cell.
    const StepCase cases[] = {
        {"a typed character", some_text() + to(3, 3), text("x")},
        {"a typed character in the palette colour", some_text() + palette(3) + menu('C') + to(3, 3), text("x")},
        {"a typed character and the enter step of a line mode", to(3, 5) + ord(0xB3) + to(3, 4) + graph('S'),
         text("x")},
        {"Ins", some_text() + to(22, 77), ext(k::kIns)},
        {"Ins in the palette colour", some_text() + palette(5) + menu('C') + to(22, 77), ext(k::kIns)},
        {"Del", some_text() + to(22, 76), ext(k::kDel)},
        {"End", some_text() + to(23, 78), ext(k::kEnd)},
        {"Backspace", some_text() + to(22, 78), ext(k::kBackspaceKey)},
        {"Backspace in the palette colour", some_text() + palette(5) + menu('C') + to(22, 78), ext(k::kBackspaceKey)},
        {"Backspace in column 1, erasing column 80", some_text() + to(23, 1), ext(k::kBackspaceKey)},
        {"Ctrl-A", some_text() + to(3, 9), ord(k::kCtrlA)},
        {"Ctrl-R", some_text() + to(3, 9), ord(k::kCtrlR)},
        {"Ctrl-D", some_text() + to(3, 9), ord(k::kCtrlD)},
        {"Ctrl-D on row 24", some_text() + to(24, 9), ord(k::kCtrlD)},
        {"Ctrl-L", some_text() + to(4, 6), ord(k::kCtrlL)},
        {"Ctrl-L in column 80", some_text() + to(22, 80), ord(k::kCtrlL)},
        {"a single line turning a corner", to(5, 5) + graph('S') + ext(k::kRight, 2), ext(k::kDown)},
        {"a double line across a single one", to(3, 1) + text("\xC4\xC4\xC4") + to(2, 2) + graph('D'), ext(k::kDown)},
        {"a half block", to(6, 6) + graph('B') + ext(k::kRight), ext(k::kUp)},
        {"an arrow wrapping at column 1", to(9, 1) + graph('A'), ext(k::kLeft)},
        {"a pointer moving up only turns the direction", to(9, 5) + text("A") + to(9, 5) + graph('P') +
                                                             ext(k::kRight) + ext(k::kLeft),
         ext(k::kUp)},
        {"a drawing move in the palette colour", some_text() + palette(2) + menu('C') + to(3, 2) + graph('L'),
         ext(k::kRight)},
        {"a block colouring", some_text() + palette(3) + to(3, 2),
         menu('B') + ord(k::kEnter) + ext(k::kDown, 2) + ext(k::kRight, 3) + ord(k::kEnter)},
        {"a read of the screen file", to(2, 1) + text("typed over it"), menu('W'), "\x1b[2;3fscr"},
        {"Enter taking in what the screen shows", some_text(), ord(k::kEnter), nullptr, "drawn"},
        {"Ctrl-D moving dimmed rows", some_text() + to(5, 1) + region(5, 10) + to(6, 1), ord(k::kCtrlD)},
        {"typing on a dimmed cell", some_text() + to(5, 1) + region(5, 10) + to(3, 2), text("z")},
        {"a block colouring with a region", some_text() + to(5, 1) + region(5, 10) + palette(3) + to(3, 2),
         menu('B') + ord(k::kEnter) + ext(k::kDown, 4) + ord(k::kEnter)},
    };
    for (const StepCase& c : cases) {
        Session t;
        if (c.scr) t.folder.write("DEMO.scr", c.scr);
        t.start();
        t.press(c.before);
        if (c.drawn) t.draw_on_screen(10, 1, c.drawn);
        // Taken after the text drawn on the screen alone, so the undo has to give that back too,
        // not just what the Canvas held.
        const Seen before = t.seen();
        t.press(c.step);
        const Seen after = t.seen();
        // Without this, a step that did nothing would pass the checks below. An ASSERT leaves the
        // whole test, so the cases after a failing one are not run.
        ASSERT_NE(difference(before, after), "") << c.name << ": the step changes the design";
        // Counted only now, so that bells from the lead-up or the step don't matter; the four undo
        // and redo keys must add none.
        const int bells = t.host.bells;
        t.press(kUndo);
        EXPECT_EQ(difference(t.seen(), before), "") << c.name << ": Alt-Backspace";
        t.press(kRedo);
        EXPECT_EQ(difference(t.seen(), after), "") << c.name << ": Alt-Y";
        // The second round shows that the redo put the step back into the history, and that both
        // undo keys work on the same one.
        t.press(kUndoU);
        EXPECT_EQ(difference(t.seen(), before), "") << c.name << ": Alt-U";
        t.press(kRedo);
        EXPECT_EQ(difference(t.seen(), after), "") << c.name << ": Alt-Y again";
        EXPECT_EQ(t.host.bells, bells) << c.name;
    }
}

TEST(Undo, KeysThatChangeNothingAreNoSteps) {
    struct Case {
        const char* name;
        Keys keys;
    };
    const Case cases[] = {
        {"cursor moves with GRAPH OFF",
         ext(k::kRight, 3) + ext(k::kDown) + ext(k::kLeft) + ext(k::kUp, 2) + ord(k::kTab) + ext(k::kShiftTab) +
             ext(k::kPgDn) + ext(k::kPgUp) + ext(k::kHome)},
        {"Enter without a change", ord(k::kEnter)},
        {"Ctrl-R on row 24", to(24, 1) + ord(k::kCtrlR)},
        {"editing keys on blanks", ext(k::kIns) + ext(k::kDel) + ext(k::kEnd) + ord(k::kCtrlA) + ord(k::kCtrlD)},
        {"the other extended keys", ext(59) + ext(k::kAltT) + ext(100)},
        {"the settings", palette(3) + menu('C') + region(3, 3) + menu('O') + ord(k::kEnter) + graph('D')},
        {"the palette left with Esc", menu('P') + ord(k::kEsc)},
        {"graphics modes chosen", graph('S') + graph('D') + graph('O')},
        {"help and return", menu('H') + text("k") + menu('E')},
        {"quit, then back", menu('Q') + text("k")},
        {"the DOS command", menu('X') + ord(k::kEnter) + text("k")},
        {"a block left with Esc", menu('B') + ord(k::kEnter) + ext(k::kDown) + ord(k::kEsc)},
    };
    for (const Case& c : cases) {
        Session t;
        t.start();
        t.press(c.keys);
        const Seen seen = t.seen();
        // Bells rung by the case's own keys are left out of the count.
        const int bells = t.host.bells;
        t.press(kUndo);
        // The bell is the proof: had one of the keys been recorded as a step, this undo would have
        // found it and stayed silent.
        EXPECT_EQ(t.host.bells, bells + 1) << c.name << ": nothing to undo";
        t.press(kUndoU + kRedo);
        // Two more keys, two more bells: the failed undo before them must not have left anything
        // to redo either.
        EXPECT_EQ(t.host.bells, bells + 3) << c.name << ": nothing to undo or redo";
        EXPECT_EQ(difference(t.seen(), seen), "") << c.name;
    }
}

TEST(Undo, TypingIsUndoneOneCharacterAtATimeAndANewStepEndsTheRedo) {
    Session t;
    t.start();
    // Two of the four steps go, d and then c. The cursor returns to column 3, where the c was
    // typed.
    t.press(text("abcd") + kUndo + kUndo);
    EXPECT_EQ(t.row_text(1, 1, 4), "ab  ");
    EXPECT_EQ(t.cursor_col(), 3);
    t.press(kRedo);
    EXPECT_EQ(t.row_text(1, 1, 4), "abc ");
    // Typed where the d stood. The redo still waiting for the d ends here, so the next Alt-Y can
    // only ring.
    t.press(text("X"));
    const int bells = t.host.bells;
    t.press(kRedo);
    EXPECT_EQ(t.host.bells, bells + 1) << "the undone d is gone";
    EXPECT_EQ(t.row_text(1, 1, 5), "abcX ");
    // Four steps are left, X, c, b and a, so four undos pass silently and a fifth rings.
    t.press(kUndo + kUndo + kUndo + kUndo);
    EXPECT_EQ(t.row_text(1, 1, 5), "     ");
    EXPECT_EQ(t.host.bells, bells + 1);
    t.press(kUndo);
    EXPECT_EQ(t.host.bells, bells + 2);
}

// The box of the drawing tests: from 5,5 three right, two down, three left, two up.
const Keys kBoxMoves = ext(k::kRight, 3) + ext(k::kDown, 2) + ext(k::kLeft, 3) + ext(k::kUp, 2);
// The first n of the ten moves; n must not be above 10. box_moves(7) is three right, two down and
// two left.
Keys box_moves(std::size_t n) { return Keys(kBoxMoves.begin(), kBoxMoves.begin() + static_cast<long>(n)); }

TEST(Undo, ABoxUndoneMoveByMove) {
    Session t;
    t.start();
    t.press(to(5, 5) + graph('S'));
    // states[n] is what shows after n moves, so the list ends with eleven entries, the start
    // included.
    std::vector<Seen> states{t.seen()};
    for (const pc::Key& move : kBoxMoves) {
        t.press({move});
        states.push_back(t.seen());
    }
    EXPECT_EQ(t.cell(5, 5).ch, 0xC2) << "the closed box";
    // The test comes before the decrement, so the body sees 9 down to 0 and the unsigned n never
    // has to go below zero there. The first undo must match states[9], the last states[0].
    for (std::size_t n = kBoxMoves.size(); n-- > 0;) {
        t.press(kUndo);
        EXPECT_EQ(difference(t.seen(), states[n]), "") << "after " << n << " moves";
    }
    const int bells = t.host.bells;
    // Going to 5,5 and choosing the line mode were no steps, so the history held just the ten
    // moves.
    t.press(kUndo);
    EXPECT_EQ(t.host.bells, bells + 1);
    for (std::size_t n = 1; n <= kBoxMoves.size(); ++n) {
        t.press(kRedo);
        EXPECT_EQ(difference(t.seen(), states[n]), "") << "redone to " << n << " moves";
    }
}

// Drawing on after undo and redo joins as if the undone moves had never been made.
TEST(Undo, DrawingOnAfterUndoJoinsRight) {
    struct Case {
        const char* name;
        Keys with_undo;
        Keys without;
    };
    const Keys start = to(5, 5) + graph('S');
    // The first case counts 10 - 3 + 2 = 9 moves and makes the tenth again, which gives the whole
    // box. The second stops at 10 - 3 = 7 and turns up from there, as box_moves(7) and an up do
    // without any undo.
    const Case cases[] = {
        {"three undos, two redos, the last move again", start + kBoxMoves + kUndo + kUndo + kUndo + kRedo + kRedo +
                                                             ext(k::kUp),
         start + kBoxMoves},
        {"three undos, then up: the corner turns from the left", start + kBoxMoves + kUndo + kUndo + kUndo +
                                                                     ext(k::kUp),
         start + box_moves(7) + ext(k::kUp)},
        {"a mixed corner keeps the mode before the change", to(4, 4) + graph('D') + ext(k::kRight, 3) + graph('S') +
                                                                ext(k::kDown) + kUndo + ext(k::kDown),
         to(4, 4) + graph('D') + ext(k::kRight, 3) + graph('S') + ext(k::kDown)},
        {"a typed character's direction", start + ext(k::kDown) + text("x") + kUndo + ext(k::kRight),
         start + ext(k::kDown, 1) + ext(k::kRight)},
    };
    for (const Case& c : cases) {
        Session a;
        a.start();
        a.press(c.with_undo);
        Session b;
        b.start();
        b.press(c.without);
        // The comparison includes direction and previous graph mode, so the two sessions must also
        // agree on how they would draw on.
        EXPECT_EQ(difference(a.seen(), b.seen()), "") << c.name;
    }
}

// The same through the whole program: title, keys, screen.
TEST(Undo, TheBoxThroughThePainter) {
    PainterTest a;
    write_test_menus(a.folder);
    PainterTest b;
    write_test_menus(b.folder);
    // The leading blank gets past the title. All keys are queued before run(), so only the end can
    // be checked here, not the states between.
    const Keys box = text(" ") + to(5, 5) + graph('S') + kBoxMoves;
    for (const pc::Key& key : box + kUndo + kUndo + kUndo + kRedo + kRedo + ext(k::kUp) + ext(k::kRight))
        key.extended ? a.host.ext(key.code) : a.host.key(key.code);
    for (const pc::Key& key : box + ext(k::kRight)) key.extended ? b.host.ext(key.code) : b.host.key(key.code);
    a.run();
    b.run();
    // row_text gives characters alone; colours are not compared here.
    for (int r = 1; r <= 25; ++r) EXPECT_EQ(a.row_text(r), b.row_text(r)) << "row " << r;
    EXPECT_EQ(a.cell(5, 5).ch, 0xC2);
    EXPECT_EQ(a.cell(5, 6).ch, 0xC4) << "the line goes on from the closed corner";
    EXPECT_EQ(a.cursor_col(), b.cursor_col());
    EXPECT_EQ(a.host.bells, 0);
}

TEST(Undo, NothingToUndoRingsTheBellThroughThePainter) {
    PainterTest t;
    write_test_menus(t.folder);
    // The "a" at the end shows that the editor goes on as usual after three refused keys.
    t.host.type(" ").ext(k::kAltBackspace).ext(k::kAltU).ext(k::kAltY).type("a");
    t.run();
    EXPECT_EQ(t.host.bells, 3);
    EXPECT_EQ(t.row_text(1, 1, 2), "a ");
    EXPECT_NE(t.host.transcript.find('\a'), std::string::npos) << "the bell is BEL on the standard output";
}

TEST(Undo, AReadFromAnImageIsUndoneButItsRegionAndBorderStay) {
    Session t;
    screen::Canvas image;
    for (int c = 1; c <= 80; ++c) image.chars[screen::at(3, c)] = 'v', image.attrs[screen::at(3, c)] = 0x1E;
    // The image's region is columns 5 to 9 of row 3 alone, and its border is 4; both differ from
    // what the session has before the read.
    const std::string vrm = screenfiles::encode_screen_image(image, screen::Region{5, 9, 3, 3}, 4);
    t.folder.write("DEMO.vrm", vrm);
    t.start();
    t.press(region(0, 0));  // a region other than the image's: the one cell at 1,1
    // Three to the right of 01h is 04h, the attribute expected of the typed X further down.
    t.press(palette(3) + menu('C'));
    t.press(to(3, 1) + text("XXXXXXXXXXXX"));
    const Seen typed = t.seen();
    t.press(menu('W'));
    const Seen read = t.seen();
    // Although the image has v all along row 3, the read changes only columns 5 to 9: four X stay
    // on the left and three on the right.
    ASSERT_EQ(t.row_text(3, 1, 12), "XXXXvvvvvXXX");
    ASSERT_NE(t.row_text(25).find("COL 5-9 ROW 3-3"), std::string::npos);
    ASSERT_EQ(t.machine.video().border, 4);

    t.press(kUndo);
    EXPECT_EQ(t.row_text(3, 1, 12), "XXXXXXXXXXXX");
    EXPECT_EQ(t.canvas.chars, typed.chars);
    EXPECT_EQ(t.canvas.attrs, typed.attrs);
    EXPECT_EQ(t.st.cursor_row, typed.row);
    EXPECT_EQ(t.st.cursor_col, typed.col);
    // The undo redraws the design but must leave the status line as the read made it. Column 80 is
    // left out because its mark does change, as checked next.
    for (int c = 1; c <= 79; ++c) EXPECT_EQ(t.cell(25, c), read.rows[24 * 80 + c - 1]) << "status column " << c;
    EXPECT_EQ(read.rows[24 * 80 + 79], (pc::Cell{' ', 0x4F})) << "as read, the design is what its files hold";
    EXPECT_EQ(t.cell(25, 80), (pc::Cell{'*', 0x4F})) << "undone, it holds what they do not";
    EXPECT_EQ(t.st.region, (screen::Region{5, 9, 3, 3})) << "the region is a setting";
    EXPECT_EQ(t.st.border, 4);
    EXPECT_EQ(t.machine.video().border, 4);
    // Column 6 lies in the region the read brought in, column 3 of the typed text outside it. The
    // Canvas has the same attributes as before the read, yet the screen must follow the new
    // region.
    EXPECT_EQ(t.cell(3, 6), (pc::Cell{'X', 0x04})) << "inside the region, as typed in the palette colour";
    EXPECT_EQ(t.cell(3, 1), (pc::Cell{'X', 0x7F})) << "outside the region now: dimmed";
    EXPECT_EQ(t.cell(1, 1), (pc::Cell{' ', 0x7F}));
    EXPECT_EQ(t.folder.read("DEMO.vrm"), vrm) << "undo never touches files";

    t.press(kRedo);
    EXPECT_EQ(difference(t.seen(), read), "");
    t.press(to(3, 1) + text("y"));  // after the redo the editor goes on as after the read
    EXPECT_EQ(t.cell(3, 1), (pc::Cell{'y', 0x04}));
}

TEST(Undo, SettingsAreNoStepsAndStayOverAnUndo) {
    Session t;
    t.start();
    t.press(to(2, 2) + text("z"));
    t.press(palette(3) + menu('C') + to(5, 5) + region(3, 3) + menu('O') + ord(k::kEnter) + graph('D'));
    // Taken after the settings and before the undo. The text has no colours, so one status cell is
    // kept whole beside it.
    const std::string status = t.row_text(25);
    const pc::Cell on = t.cell(25, 45);
    t.press(kUndo);
    // The undo brings back the blank but not the look it had then: the region set since is 5 to 8
    // both ways, so 2,2 now shows dimmed while the Canvas has its plain 07h.
    EXPECT_EQ(t.cell(2, 2), (pc::Cell{' ', 0x7F})) << "the z is undone, outside the region now";
    EXPECT_EQ(t.canvas.chars[screen::at(2, 2)], ' ');
    EXPECT_EQ(t.canvas.attrs[screen::at(2, 2)], 0x07);
    EXPECT_EQ(t.st.cursor_row, 2);
    EXPECT_EQ(t.st.cursor_col, 2);
    EXPECT_EQ(t.row_text(25), status);
    EXPECT_EQ(t.cell(25, 45), on);
    EXPECT_EQ(t.st.attribute, 0x04);
    EXPECT_EQ(t.st.colour_on, 1);
    EXPECT_EQ(t.st.region, (screen::Region{5, 8, 5, 8}));
    EXPECT_EQ(t.st.border, 8);
    EXPECT_EQ(t.st.graph_mode, 1);
    const int bells = t.host.bells;
    // The z was the one step; a second undo that found something would mean a setting had been
    // recorded.
    t.press(kUndo);
    EXPECT_EQ(t.host.bells, bells + 1) << "the settings were no steps";
}

TEST(Undo, AThousandStepsDeepTheOldestDroppedFirst) {
    Session t;
    t.start();
    t.press(text("A") + ext(k::kPgDn));
    Keys typing;
    // Since 80 % 26 is 2, a letter typed 80 places after another is two letters further on, so
    // going over the same row again still changes each cell.
    for (int i = 0; i < 1000; ++i) typing.push_back(pc::ordinary_key(static_cast<std::uint8_t>('a' + i % 26)));
    t.press(typing);  // 1,001 steps: each character differs from the one it types over
    const Seen last = t.seen();
    // One undo fewer than there were steps. The history holds 1,000, so the A, as the oldest, has
    // dropped out and all of these succeed without a bell.
    t.press(Keys(1000, kUndo[0]));
    EXPECT_EQ(t.host.bells, 0);
    EXPECT_EQ(t.row_text(1, 1, 2), "A ") << "the first step is still done";
    EXPECT_EQ(t.row_text(2), std::string(80, ' '));
    EXPECT_EQ(t.st.cursor_row, 2);
    EXPECT_EQ(t.st.cursor_col, 1);
    t.press(kUndo);
    EXPECT_EQ(t.host.bells, 1) << "the first step is gone from the history";
    EXPECT_EQ(t.row_text(1, 1, 2), "A ");
    // The refused undo must not have cost any redo: all 1,000 are still there and lead back to the
    // last state, and one more rings.
    t.press(Keys(1000, kRedo[0]));
    EXPECT_EQ(difference(t.seen(), last), "");
    EXPECT_EQ(t.host.bells, 1);
    t.press(kRedo);
    EXPECT_EQ(t.host.bells, 2);
}

}  // namespace
