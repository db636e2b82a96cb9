// Fixed menus drawn from screen files, the one-line input and the highlight rule.
#include <gtest/gtest.h>

#include <cstring>
#include <new>

#include "painter_harness.h"
#include "pc/key_codes.h"
#include "pc/run.h"
#include "screen/screen_ops.h"
#include "screenfiles/menu.h"
#include "screenfiles/menu_image.h"

namespace {

using namespace painter_test;
namespace k = pc::key;
using screenfiles::menu_select;

// Runs menu_select and input_line by themselves, without the painter around them, on the scripted
// host and screen files written for each test. Keys or clicks are queued first; select() then
// starts the menu as a program of its own and returns the choice. When the keys run out inside the
// menu the run stops there, and that is how the tests look at a menu that is still open. Tests
// that compare the screen lay a design down first and capture it before the menu is drawn.
class Menu : public PainterTest, public ::testing::Test {
protected:
    void SetUp() override { write_test_menus(folder); }

    // Runs a menu on the keys queued; -100 when the keys ran out inside it.
    int select(const char* name, int first, int last, int column, int width) {
        // No choice has this number, so it survives only when menu_select did not return: the keys
        // ran out or the program was ended.
        int result = -100;
        const pc::Outcome out = pc::run_program(machine, [&] {
            // The first number is the image row of choice 1, below the title, and the second is
            // the number of the last choice. With 2 and 6, choices 1 to 6 stand on image rows 2 to
            // 7, which are screen rows 3 to 8.
            result = menu_select(name, static_cast<std::int16_t>(first), static_cast<std::int16_t>(last),
                                 static_cast<std::int16_t>(column), static_cast<std::int16_t>(width));
        });
        // Kept for tests that ask how the run ended, such as the one with the missing screen file.
        outcome = out;
        return result;
    }
    pc::Outcome outcome;
};

TEST_F(Menu, EveryChoiceByArrowsAndByLetter) {
    struct Screen {
        const char* name;
        int last, width;
        const char* letters;
    };
    for (const Screen s : {Screen{"MENU", 14, 30, "QPBCRWIHGDXOEF"}, Screen{"GRAFMENU", 10, 28, "SDBLMNHAPO"}}) {
        for (int choice = 1; choice <= s.last; ++choice) {
            // The bar opens on choice 1, so choice n takes n - 1 Downs.
            for (int i = 1; i < choice; ++i) host.ext(k::kDown);
            host.key(k::kEnter);
            EXPECT_EQ(select(s.name, 2, s.last, 2, s.width), choice) << s.name << " down to " << choice;
            // Setting bit 20h makes the capital a small letter, 'Q' (51h) into 'q' (71h), so this
            // also shows that the search ignores case. For choice 1 the search has to go round the
            // whole menu and come back.
            host.key(static_cast<std::uint8_t>(s.letters[choice - 1] | 0x20)).key(k::kEnter);
            EXPECT_EQ(select(s.name, 2, s.last, 2, s.width), choice) << s.name << " letter of " << choice;
        }
    }
}

TEST_F(Menu, ArrowsWrapAtBothEnds) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> scans;
        int want;
    };
    // The fourth case crosses both ends: Up goes from 1 to 6 and Down from 6 back to 1.
    const Case cases[] = {
        {"opens on choice 1", {}, 1},        {"up from 1 gives 6", {k::kUp}, 6},
        {"left acts as up", {k::kLeft}, 6},  {"down from 6 gives 1", {k::kUp, k::kDown}, 1},
        {"right acts as down", {k::kRight, k::kRight}, 3},
    };
    for (const auto& c : cases) {
        for (auto s : c.scans) host.ext(s);
        host.key(k::kEnter);
        EXPECT_EQ(select("WRITESCR", 2, 6, 2, 3), c.want) << c.name;
    }
}

TEST_F(Menu, LetterSearchStartsAtTheNextRowAndWraps) {
    // Choices 1, 2 and 4 have the same letter in either case, and choice 3 is the only A.
    folder.write("CASE.vrm", menu_image("SsAS"));
    struct Case {
        const char* name;
        std::string keys;
        int want;
        int bells;
    };
    // Three s go 1, 2, 4, 1. In "aa" the second a finds nothing in 4, 1 and 2 and ends on 3 again,
    // which counts as found and gives no bell.
    const Case cases[] = {
        {"s from choice 1 goes to 2", "s", 2, 0},
        {"s again goes to 4, then back to 1", "sss", 1, 0},
        {"a letter only the current choice has", "aa", 3, 0},
        {"a letter no choice has", "z", 1, 1},
        {"esc is a letter too", "\x1b", 1, 1},
    };
    for (const auto& c : cases) {
        // One host serves all the cases, so the count starts again for each.
        host.bells = 0;
        host.type(c.keys).key(k::kEnter);
        EXPECT_EQ(select("CASE", 2, 4, 2, 5), c.want) << c.name;
        EXPECT_EQ(host.bells, c.bells) << c.name;
    }
}

TEST_F(Menu, OtherExtendedKeysBeepAndTheMenuStays) {
    // The Down comes first so that the result 2 shows that none of the four refused keys moved the
    // bar.
    host.ext(k::kDown).ext(k::kHome).ext(k::kEnd).ext(k::kPgUp).ext(k::kPgDn).key(k::kEnter);
    EXPECT_EQ(select("WRITESCR", 2, 6, 2, 3), 2);
    EXPECT_EQ(host.bells, 4);
}

TEST_F(Menu, ABarOverTheCurrentChoiceInItsHighlight) {
    start_editing();
    host.ext(k::kDown);  // then the keys run out inside the menu
    // With no Enter queued the menu never closes, so its bar is still on the screen for the checks
    // below.
    EXPECT_EQ(select("MENU", 2, 13, 2, 30), -100);
    // The image is at column 50, row 2: choice 2 stands on row 4.
    EXPECT_EQ(cell(4, 51), (pc::Cell{'P', screenfiles::highlight_attribute(0x1F)}));
    // The bar starts in column 51 and is 30 wide, so 80 is its last cell.
    EXPECT_EQ(cell(4, 80).attr, screenfiles::highlight_attribute(0x1F));
    EXPECT_EQ(cell(3, 51).attr, 0x1F) << "choice 1 is restored";
    EXPECT_EQ(row_text(25, 1, 52), "CURSOR KEYS OR FIRST LETTER POSITIONS, ENTER SELECTS");
    EXPECT_TRUE(machine.video().cursor_hidden());
}

TEST_F(Menu, TheScreenIsExactlyAsBeforeAfterEnter) {
    start_editing();
    // Starts at column 49, one to the left of the image, so the text lies partly under the menu
    // and partly beside it.
    paint(3, 49, "design text under the menu", 0x2E);
    screen::Canvas before;
    {
        // capture_screen works on the current machine, which the scope sets for this block. It has
        // to come after the paint and before the menu, or the copy would not be the screen to
        // return to.
        pc::MachineScope s(machine);
        screen::capture_screen(before.chars, before.attrs);
    }
    host.ext(k::kDown).ext(k::kDown).key(k::kEnter);
    EXPECT_EQ(select("MENU", 2, 13, 2, 30), 3);
    for (int r = 1; r <= 25; ++r)
        for (int c = 1; c <= 80; ++c)
            ASSERT_EQ(cell(r, c), (pc::Cell{before.chars[screen::at(r, c)], before.attrs[screen::at(r, c)]}))
                << r << "," << c;
    EXPECT_FALSE(machine.video().cursor_hidden());
}

TEST_F(Menu, AFieldMarkerShowsAsABlankAndIsNoKeyLetter) {
    folder.write("MARK.vrm", menu_image("@A"));
    // Choice 1 is stored as @, but the search does not find it: the bell sounds and Enter takes
    // the choice the bar was on already.
    host.type("@").key(k::kEnter);
    EXPECT_EQ(select("MARK", 2, 2, 2, 3), 1);
    EXPECT_EQ(host.bells, 1);
    // Moves the bar off choice 1 and lets the keys run out, so row 3 can be seen in its normal
    // state.
    host.ext(k::kDown);
    select("MARK", 2, 2, 2, 3);
    EXPECT_EQ(cell(3, 51).ch, ' ');
}

TEST_F(Menu, TheMouse) {
    // WRITESCR's image: columns 50..80 (bar 51..53), title on row 2, choices 1..6 on rows 3..8.
    struct Case {
        const char* name;
        std::string script;  // then Enter, for a menu still open
        int want;
        int bells;
    };
    // The choice is the screen row less 2, so row 5 gives 3. A click that chooses closes the menu
    // at once and leaves the Enter untaken; where the click does nothing, the Enter returns the
    // choice under the bar.
    const Case cases[] = {
        {"a click on the bar", "click:5,51", 3, 0},
        {"anywhere on the line within the image", "click:8,80", 6, 0},
        {"on the image's first column", "click:4,50", 2, 0},
        {"the press chooses", "press:7,70", 5, 0},
        {"after the keys moved the bar", "v v click:3,60", 1, 0},
        {"not on the title row", "click:2,60", 1, 0},
        {"nor below the choices", "click:9,60", 1, 0},
        {"nor beside the image", "v click:4,49", 2, 0},
        {"drags and releases do nothing", "drag:5,60 release:6,60", 1, 0},
        {"nor does the middle button", "v middle:5,60", 2, 0},
        {"a right click is Esc: a letter no choice has", "v right:3,60", 2, 1},
    };
    for (const auto& c : cases) {
        // A new host for each case, so an Enter left over from one cannot reach the next menu.
        PainterTest t;
        write_test_menus(t.folder);
        play(t.host, c.script + " enter");
        int result = -100;
        pc::run_program(t.machine, [&] { result = menu_select("WRITESCR", 2, 6, 2, 3); });
        EXPECT_EQ(result, c.want) << c.name;
        EXPECT_EQ(t.host.bells, c.bells) << c.name;
    }
    // Where a choice shows the Esc character, a right click goes there, as Esc does.
    folder.write("ESCAPE.vrm", menu_image("A\x1b"));
    // The click is on the line of choice 1, yet the answer is 2: a right click sends Esc and its
    // position does not count. Enter is still needed, as after any letter.
    play(host, "right:3,60 enter");
    EXPECT_EQ(select("ESCAPE", 2, 2, 2, 3), 2);
}

TEST_F(Menu, AfterAClickTheScreenIsExactlyAsBefore) {
    start_editing();
    // Columns 45 to 70 of row 5, so the text crosses the image's left edge at column 50 on the
    // line of choice 3.
    paint(5, 45, "design text under the menu", 0x2E);
    screen::Canvas before;
    {
        pc::MachineScope s(machine);
        screen::capture_screen(before.chars, before.attrs);
    }
    // Row 6 is choice 4. The click alone closes the menu, so no Enter is queued.
    host.click(6, 55);
    EXPECT_EQ(select("MENU", 2, 13, 2, 30), 4);
    for (int r = 1; r <= 25; ++r)
        for (int c = 1; c <= 80; ++c)
            ASSERT_EQ(cell(r, c), (pc::Cell{before.chars[screen::at(r, c)], before.attrs[screen::at(r, c)]}))
                << r << "," << c;
    EXPECT_FALSE(machine.video().cursor_hidden());
}

TEST_F(Menu, RowsBelowASmallerImageAreNoPartOfTheMenu) {
    // One choice drawn (rows 2..3 of the screen); the menu is asked for three.
    folder.write("SMALL.vrm", menu_image("A"));
    start_editing();
    // Puts a Z in column 51, where a key letter of choice 2 would stand on row 4. If letters were
    // taken from the screen and not from the image, the z typed below would find it.
    paint(4, 50, "xZZZ", 0x2E);
    host.type("z").key(k::kEnter);
    EXPECT_EQ(select("SMALL", 2, 4, 2, 5), 1) << "a letter under the image's last row is no key letter";
    EXPECT_EQ(host.bells, 1);
    host.ext(k::kDown);  // then the keys run out, the bar on a row the image does not hold
    EXPECT_EQ(select("SMALL", 2, 4, 2, 5), -100);
    // The bar has moved to choice 2, but the design there keeps both its characters and its
    // attribute.
    for (int c = 51; c <= 53; ++c) EXPECT_EQ(cell(4, c), (pc::Cell{'Z', 0x2E})) << c;
}

TEST(MenuImage, ANewOneHasDrawnNoCell) {
    // Made over stale bytes, as on a stack, so an unset mask would show them.
    alignas(screenfiles::MenuImage) unsigned char space[sizeof(screenfiles::MenuImage)];
    // The fill makes a member that the constructor forgets hold 55h, so it would count as drawn
    // cells instead of passing by luck.
    std::memset(space, 0x55, sizeof space);
    // Written without parentheses on purpose of the check: with them, a class without a
    // constructor of its own would be zeroed first and the stale bytes would be gone.
    const auto* menu = new (space) screenfiles::MenuImage;
    int held = 0;
    for (int r = 1; r <= 25; ++r)
        for (int c = 1; c <= 80; ++c) held += menu->holds(r, c) ? 1 : 0;
    EXPECT_EQ(held, 0);
    // The object lives in a local array, so nothing else would run its destructor.
    menu->~MenuImage();
}

TEST_F(Menu, AMissingScreenEndsTheProgram) {
    host.key(k::kEnter);
    // The result stays unset because the program ends inside menu_select, before the waiting Enter
    // matters.
    EXPECT_EQ(select("NOSUCH", 2, 3, 2, 7), -100);
    EXPECT_EQ(outcome.status, 255);
    EXPECT_EQ(outcome.stderr_text, "\nABORT:- \nERROR READING <NOSUCH.vrm> \n");
}

TEST(HighlightAttribute, HalvesExchangedAndBrightKept) {
    // In 1Eh the 6 goes up, the 1 comes down and the bright bit 8 stays, which gives 69h. The last
    // two have the top bit set and come out differently: the top bit stays, only the three bits
    // below it come down, and the old foreground is lost, so FFh gives 87h.
    const std::pair<int, int> cases[] = {{0x07, 0x70}, {0x1E, 0x69}, {0x4F, 0x7C}, {0x70, 0x07},
                                         {0x00, 0x00}, {0x08, 0x08}, {0x8F, 0x80}, {0xFF, 0x87}};
    for (auto [a, h] : cases)
        EXPECT_EQ(screenfiles::highlight_attribute(static_cast<std::uint8_t>(a)), h) << std::hex << a;
}

TEST_F(Menu, InputLine) {
    struct Case {
        const char* name;
        std::string keys;
        // The most characters the line takes. Filling it does not end it; the next key does.
        std::size_t n;
        const char* want;
        std::size_t left;  // keys not taken
    };
    const Case cases[] = {
        {"n characters end it; the next key is dropped", "ABCDEFGHIJ", 8, "ABCDEFGH", 1},
        {"backspace", "AB\bX\r", 8, "AX", 0},
        {"backspace at the start", "\b\bQ\r", 8, "Q", 0},
        {"the Backspace key as Ctrl-H", std::string("AB\0\xF0X\0\xF0\0\xF0\0\xF0Y\r", 13), 8, "Y", 0},
        {"enter at once", "\r", 8, "", 0},
        {"line feed ends it too", "AB\n", 8, "AB", 0},
        {"an extended key is dropped with a bell", std::string("A\0\x48" "B\r", 5), 8, "AB", 0},
        {"stored as typed", "aB\x1b\r", 8, "aB\x1b", 0},
        {"an extended key after n characters is dropped whole", std::string("ABCDEFGH\0\x50" "x", 11), 8, "ABCDEFGH", 1},
    };
    for (const auto& c : cases) {
        PainterTest t;
        t.host.type(c.keys);
        // Old contents that must be gone in every case, also when Enter comes at once.
        std::string buffer = "old";
        pc::run_program(t.machine, [&] { screenfiles::input_line(buffer, c.n); });
        EXPECT_EQ(buffer, c.want) << c.name;
        EXPECT_EQ(t.host.keys_left(), c.left) << c.name;
    }
}

// Asked to, Esc leaves the line with nothing typed; a paste is typed in between keys,
// and nothing of it ends the line.
TEST_F(Menu, InputLineEscAndPastes) {
    const auto text = [](std::string_view s) {
        pc::PasteLine line;
        for (const char ch : s) line.push_back({static_cast<std::uint8_t>(ch)});
        return line;
    };
    struct Case {
        const char* name;
        std::string before, after;  // keys around the paste
        pc::Paste pasted;
        screenfiles::LineEsc esc;
        // -1 when Esc left the line, 0 when it was ended in the normal way.
        int result;
        const char* want;
        int bells;
    };
    // The line holds four characters here. ABC and DEF are joined without a break, so D is the
    // last to fit, and E and F together cost one bell. A pasted CR or ESC is stored even where a
    // typed Esc would leave.
    const Case cases[] = {
        {"Esc leaves", "AB\x1b", "", {}, screenfiles::LineEsc::leaves, -1, "", 0},
        {"Esc leaves a full line too", "ABCD\x1b", "", {}, screenfiles::LineEsc::leaves, -1, "", 0},
        {"Esc typed", "AB\x1b\r", "", {}, screenfiles::LineEsc::typed, 0, "AB\x1b", 0},
        {"a paste between keys", "A", "D\r", {{text("BC")}}, screenfiles::LineEsc::typed, 0, "ABCD", 0},
        {"a pasted CR and ESC are characters", "", "\r", {{text("\r\x1b")}}, screenfiles::LineEsc::leaves, 0,
         "\r\x1b", 0},
        {"a paste past n: the bell once", "", "\r", {{text("ABC"), text("DEF")}}, screenfiles::LineEsc::typed, 0, "ABCD",
         1},
        {"a key past a pasted full line ends it", "", "X", {{text("ABCD")}}, screenfiles::LineEsc::typed, 0, "ABCD", 0},
    };
    for (const auto& c : cases) {
        PainterTest t;
        t.host.type(c.before);
        // Queued between the two groups of keys, so its place in the input is fixed; the cases
        // without a paste skip it.
        if (!c.pasted.lines.empty()) t.host.paste(c.pasted);
        t.host.type(c.after);
        std::string buffer = "old";
        // Neither of the two results, so a run that stopped inside input_line cannot pass.
        int result = 1;
        pc::run_program(t.machine, [&] { result = screenfiles::input_line(buffer, 4, c.esc); });
        EXPECT_EQ(result, c.result) << c.name;
        EXPECT_EQ(buffer, c.want) << c.name;
        EXPECT_EQ(t.host.keys_left(), 0u) << c.name;
        EXPECT_EQ(t.host.bells, c.bells) << c.name;
    }
}

}  // namespace
