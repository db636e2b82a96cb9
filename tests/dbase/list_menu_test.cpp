// The list menu: entries in the fields of a menu screen, the ring turned by the arrows.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "dbase/list_menu.h"
#include "dbase_harness.h"
#include "pc/key_codes.h"
#include "screenfiles/screen_image.h"

namespace {

using namespace dbase_test;
namespace k = pc::key;

const std::vector<std::string> kThree = {"A.DBF", "B.DBF", "C.DBF"};

// DbaseTest is no gtest fixture by itself, so a test can also make further ones in its body, each
// with its own folder, host and machine. Keys and clicks are queued before the menu runs; the
// screen is looked at afterwards.
class ListMenu : public DbaseTest, public ::testing::Test {
protected:
    // The default screen has list rows 3..18 and its window in columns 41..54. A test that needs
    // another size writes LIST again over this one.
    void SetUp() override { write_list_screen(folder, "LIST", ListScreen{}); }
    void scans(std::initializer_list<std::uint8_t> codes) {
        for (auto c : codes) host.ext(c);
    }
    // Runs the menu; -100 when the keys ran out with it still open.
    int choose(const std::vector<std::string>& entries, const char* name = "LIST") {
        int result = -100;
        // The assignment is skipped when the run ends inside the menu, which is what leaves -100
        // standing; the outcome is kept so that a test can ask why the run ended.
        outcome = call([&] { result = dbase::list_menu(name, entries); });
        return result;
    }
    // The first `n` characters of a list row and the Attribute of its first cell.
    std::string line(int row, int n = 5, int col = 41) const { return text(row, col, col + n - 1); }
    std::uint8_t colour(int row, int col = 41) const { return cell(row, col).attr; }
    pc::Outcome outcome;
};

TEST_F(ListMenu, RingOfThreeEntries) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> scans;
        int want;
    };
    // The result is the entry's index in the vector, not its row on the screen: Right, Right, Left
    // goes 0, 1, 2, 1.
    const Case cases[] = {
        {"Enter at once", {}, 0},
        {"Down", {k::kDown}, 1},
        {"Up wraps from the first line to the last", {k::kUp}, 2},
        {"Down three times comes round", {k::kDown, k::kDown, k::kDown}, 0},
        {"Right and Left act as Down and Up", {k::kRight, k::kRight, k::kLeft}, 1},
        {"Up then Down", {k::kUp, k::kDown}, 0},
    };
    // The cases share one host and one machine. Each Enter closes its menu and uses up the queue,
    // so no key is left over for the next case, which starts at the first entry again.
    for (const Case& c : cases) {
        for (auto s : c.scans) host.ext(s);
        host.key(k::kEnter);
        EXPECT_EQ(choose(kThree), c.want) << c.name;
    }
}

TEST_F(ListMenu, OtherKeysBeepAndChangeNothing) {
    // The string holds two keys, x and Esc; with Home and PgDn that makes the four bells. The
    // final Enter shows that the choice is still the first entry.
    host.type("x\x1b").ext(k::kHome).ext(k::kPgDn).key(k::kEnter);
    EXPECT_EQ(choose(kThree), 0);
    EXPECT_EQ(host.bells, 4);
}

TEST_F(ListMenu, TurningMovesTheColoursWithTheLines) {
    // Three rows for three entries, so that the current, middle and last row colours all take part
    // in the turn.
    write_list_screen(folder, "LIST", ListScreen{.rows = 3});
    host.ext(k::kDown);
    // Enter would put the old screen back, so a test that looks at the open menu queues none.
    choose(kThree);  // left open when the keys run out
    ASSERT_TRUE(outcome.input_ran_out);
    EXPECT_EQ(line(3), "B.DBF");
    EXPECT_EQ(line(4), "C.DBF");
    EXPECT_EQ(line(5), "A.DBF");
    EXPECT_EQ(colour(3), kCurrent) << "the new choice in the current-choice colours";
    EXPECT_EQ(colour(4), kLast) << "the scroll moved the last row's colours up with its line";
    EXPECT_EQ(colour(5), kLast) << "the line that comes back at the bottom in the last row's colours";
    EXPECT_EQ(colour(3, 54), kCurrent) << "the window reaches one column past the field";
    EXPECT_EQ(cell(3, 55), (pc::Cell{'.', kFrame})) << "and no further";

    // A second machine, so that nothing of the first turn is on its screen.
    DbaseTest back;
    write_list_screen(back.folder, "LIST", ListScreen{.rows = 3});
    // Down leaves B, C, A in the current, last and last colours. Up then scrolls B to row 4 and C
    // to row 5, C bringing its last-row colours along, while row 4 has to be recoloured because B
    // arrives in the current-choice colours.
    back.host.ext(k::kDown).ext(k::kUp);
    back.call([&] { dbase::list_menu("LIST", kThree); });
    EXPECT_EQ(back.text(3, 41, 45) + back.text(4, 41, 45) + back.text(5, 41, 45), "A.DBFB.DBFC.DBF");
    EXPECT_EQ(back.cell(3, 41).attr, kCurrent);
    EXPECT_EQ(back.cell(4, 41).attr, kOther) << "the line left behind in an unchosen line's colours";
    EXPECT_EQ(back.cell(5, 41).attr, kLast) << "the colours moved down with the lines";
}

TEST_F(ListMenu, FewerEntriesThanFieldsLeaveTheOtherRowsAsDesigned) {
    host.ext(k::kUp);
    // Up brings the last entry to the top: rows 3..5 show C, A, B, and rows 6..18 have no entry.
    choose(kThree);
    EXPECT_EQ(line(3), "C.DBF") << "the ring holds three lines, not sixteen";
    EXPECT_EQ(line(5), "B.DBF");
    EXPECT_EQ(text(6, 41, 54), std::string(14, ' ')) << "an unused field shows blanks for its @";
    EXPECT_EQ(colour(6), kOther);
    EXPECT_EQ(colour(18), kLast);
}

TEST_F(ListMenu, OneLineStaysPutAndTheRowBelowIsUntouched) {
    // Five turns of a ring of one: every arrow has to lead back to index 0.
    for (auto s : {k::kDown, k::kDown, k::kUp, k::kRight, k::kLeft}) host.ext(s);
    host.key(k::kEnter);
    EXPECT_EQ(choose({"NONE"}), 0);

    // The second run ends without Enter, so the turned menu stays on the screen to be checked.
    host.ext(k::kDown);
    choose({"NONE"});
    EXPECT_EQ(line(3, 4), "NONE");
    EXPECT_EQ(colour(3), kCurrent);
    EXPECT_EQ(text(4, 41, 54), std::string(14, ' '));
    EXPECT_EQ(colour(4), kOther);
}

TEST_F(ListMenu, EnterPutsBackTheScreen) {
    pc::Video before;
    // Character and Attribute both change from one cell to the next along a row and down a column,
    // so a cell put back one place off would show. Row 25 is filled too, as the menu's prompt goes
    // there.
    for (int r = 1; r <= 25; ++r)
        for (int c = 1; c <= 80; ++c)
            machine.video().set_cell(r, c, {static_cast<std::uint8_t>('a' + (r + c) % 26), static_cast<std::uint8_t>(r * 3 + c)});
    // A copy of the text memory, taken before the menu draws over it.
    const auto saved = std::vector<std::uint8_t>(machine.video().text().begin(), machine.video().text().end());
    // Goes 0, 1, 0, 2, so the screen has been scrolled both ways before it is put back.
    host.ext(k::kDown).ext(k::kUp).ext(k::kUp).key(k::kEnter);
    EXPECT_EQ(choose(kThree), 2);
    EXPECT_TRUE(std::equal(saved.begin(), saved.end(), machine.video().text().begin()));
}

TEST_F(ListMenu, ALeftClickOnALineTurnsTheRingToItAndChoosesIt) {
    // The window of three lines: rows 3..5, columns 41..54.
    struct Case {
        const char* name;
        // Takes the host as its argument because each case gets a new one, made in the loop below.
        std::function<void(host::ScriptedHost&)> input;  // then Enter, for a menu still open
        int want;
        int bells;
    };
    using B = pc::MouseButton;
    // Where the click should be ignored, the Enter that follows chooses the line on top. After
    // Down the ring shows B, C, A in rows 3..5, so a click on row 5 gives 0; after Up it shows C,
    // A, B, so row 4 gives 0. Down before an ignored click makes the expected result 1, which
    // shows that the ring stayed where it was.
    const Case cases[] = {
        {"the top line", [](auto& h) { h.click(3, 41); }, 0, 0},
        {"the second", [](auto& h) { h.click(4, 41); }, 1, 0},
        {"the last, in the window's last column", [](auto& h) { h.click(5, 54); }, 2, 0},
        {"the press alone chooses", [](auto& h) { h.press(4, 50); }, 1, 0},
        {"after the ring turned: the line shown there", [](auto& h) { h.ext(k::kDown).click(5, 45); }, 0, 0},
        {"after a turn back", [](auto& h) { h.ext(k::kUp).click(4, 45); }, 0, 0},
        {"not beside the window", [](auto& h) { h.click(4, 55).click(4, 40); }, 0, 0},
        {"nor on the frame above it", [](auto& h) { h.click(2, 45); }, 0, 0},
        {"nor on a field row below the ring", [](auto& h) { h.ext(k::kDown).click(6, 45); }, 1, 0},
        {"drags, releases and the middle button do nothing",
         [](auto& h) { h.drag(4, 45).release(5, 45).click(5, 45, B::middle); }, 0, 0},
        {"a right click is Esc, which the list does not take", [](auto& h) { h.ext(k::kDown).click(3, 45, B::right); }, 1, 1},
    };
    for (const Case& c : cases) {
        // A click that chooses leaves the Enter unread in the queue. With a shared host it would
        // go to the next case, so each case has its own.
        DbaseTest t;
        write_list_screen(t.folder, "LIST", ListScreen{});
        c.input(t.host);
        t.host.key(k::kEnter);
        int got = -100;
        t.call([&] { got = dbase::list_menu("LIST", kThree); });
        EXPECT_EQ(got, c.want) << c.name;
        EXPECT_EQ(t.host.bells, c.bells) << c.name;
    }
}

TEST_F(ListMenu, AClickPutsBackTheScreen) {
    for (int r = 1; r <= 25; ++r)
        for (int c = 1; c <= 80; ++c)
            machine.video().set_cell(r, c, {static_cast<std::uint8_t>('a' + (r + c) % 26), static_cast<std::uint8_t>(r * 3 + c)});
    const auto saved = std::vector<std::uint8_t>(machine.video().text().begin(), machine.video().text().end());
    // No Enter follows: the click alone has to close the menu, or choose gives -100.
    host.click(5, 41);
    EXPECT_EQ(choose(kThree), 2);
    EXPECT_TRUE(std::equal(saved.begin(), saved.end(), machine.video().text().begin()));
}

TEST_F(ListMenu, ShownWithItsPromptAndTheImageAroundIt) {
    choose(kThree);
    EXPECT_EQ(text(25, 1, 35), "CURSOR KEYS POSITION, ENTER SELECTS");
    EXPECT_EQ(cell(25, 1).attr, 0x4F);
    // The frame's top left corner, one row above and one column left of the first field.
    EXPECT_EQ(cell(2, 40), (pc::Cell{'.', kFrame}));
    EXPECT_EQ(line(4), "B.DBF");
    EXPECT_EQ(colour(4), kOther) << "entries take the colours of their cells";
}

TEST_F(ListMenu, AnEntryLongerThanItsFieldRunsOn) {
    // Twenty characters from column 41 reach column 60: past the field (41..53), the blank in 54
    // and the frame in 55, onto cells outside the image.
    choose({"ABCDEFGHIJKLMNOPQRST", "B"});
    EXPECT_EQ(text(3, 41, 60), "ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(cell(3, 55).attr, kFrame) << "each character in the colour of the cell it lands on";
    EXPECT_EQ(cell(3, 60).attr, 0x07);

    DbaseTest edge;
    // From column 70 only 11 of the 20 characters fit into the row. Down then brings the long
    // entry round to the bottom line, so it is drawn there as well.
    write_list_screen(edge.folder, "LIST", ListScreen{.first_col = 70, .widths = {9}});
    edge.host.ext(k::kDown).key(k::kEnter);
    int got = -1;
    edge.call([&] { got = dbase::list_menu("LIST", {"ABCDEFGHIJKLMNOPQRST", "B"}); });
    EXPECT_EQ(got, 1) << "an entry that would pass column 80 stops there";
}

// The field-list numbers: at most four characters each, up to a blank.
TEST_F(ListMenu, FieldListNumbersAndTheWindowsWidth) {
    // The letter tells the column: column 10 holds C, column 22 holds O and column 23 holds P.
    // After the scroll, letter and case together show where a cell came from.
    screen::Canvas cv;
    for (int r = 4; r <= 7; ++r)
        for (int c = 8; c <= 26; ++c) {
            // Row 6 in lower case, so what moved up from it can be told apart.
            cv.chars[screen::at(r, c)] = static_cast<std::uint8_t>((r == 6 ? 'a' : 'A') + c - 8);
            cv.attrs[screen::at(r, c)] = 0x30;
        }
    folder.write("ODD.vrm", screenfiles::encode_screen_image(cv, screen::Region{8, 26, 4, 7}, 7));
    // Extra text after the third number is ignored; two fields on the first row, the
    // last of them decides the width: 10 + 12 - 10 = 12, so the window is columns 10..22.
    folder.write("ODD.dfd", "5 10 5 7 \x1b[0;37;40m and more\r\n5   14  8\r\n6 10 12 7 x\r\n7 10 12\r\n");
    // Four entries stand on three rows, and the ring turns by rows: one Down takes ONE and TWO to
    // the bottom together.
    host.ext(k::kDown);
    call([&] { dbase::list_menu("ODD", {"ONE", "TWO", "SIX", "TEN"}); });
    // Entries go one per field: ONE at 5,10, TWO at 5,14, SIX at 6,10, TEN at 7,10.
    EXPECT_EQ(text(5, 10, 17), "SIXfghij") << "line 2 of the ring (row 6) moved up into the window's columns";
    // The small o was scrolled up from row 6; the capital P is row 5's own.
    EXPECT_EQ(text(5, 22, 23), "oP") << "column 22 is in the window, 23 is not";
    EXPECT_EQ(text(7, 10, 16), "ONEFTWO") << "line 1 came back at the bottom";
}

TEST_F(ListMenu, UnreadableScreensEndTheProgram) {
    struct Case {
        const char* name;
        const char* remove;
        const char* dfd;  // written in its place when not null
        const char* message;
    };
    // The last case keeps the file but empties it, which has to end just as a missing field list
    // does.
    const Case cases[] = {
        {"no image", "LIST.vrm", nullptr, "\nABORT:- \nERROR READING <LIST.vrm> \n"},
        {"no field list", "LIST.dfd", nullptr, "\nABORT:- \nERROR READING <LIST.dfd> \n"},
        {"a field list without lines", nullptr, "", "\nABORT:- \nERROR READING <LIST.dfd> \n"},
    };
    for (const Case& c : cases) {
        DbaseTest t;
        write_list_screen(t.folder, "LIST", ListScreen{});
        if (c.remove != nullptr) std::remove((t.folder.path() + "/" + c.remove).c_str());
        if (c.dfd != nullptr) t.folder.write("LIST.dfd", c.dfd);
        // Should the menu open after all, this Enter closes it, and the case fails on its status
        // and message instead of running out of keys.
        t.host.key(k::kEnter);
        const pc::Outcome out = t.call([&] { dbase::list_menu("LIST", kThree); });
        EXPECT_EQ(out.status, 255) << c.name;
        EXPECT_EQ(out.stderr_text, c.message) << c.name;
    }
}

// A screen's image and field list are one screen: an image of the user's own is never
// paired with the installed field list.
TEST_F(ListMenu, ImageAndFieldListComeFromTheSameFolder) {
    testsupport::TempFolder installed;
    write_list_screen(installed, "LIST", ListScreen{});
    DbaseTest t;
    write_list_screen(t.folder, "LIST", ListScreen{});
    // Only the image is left in the user's folder, while the installed folder holds both files of
    // the same name.
    std::remove((t.folder.path() + "/LIST.dfd").c_str());
    ::setenv("TEXTPAINTER_SCREENS", installed.path().c_str(), 1);
    t.host.key(k::kEnter);
    // The variable set for this call belongs to the whole process, so it is removed right after
    // the call, before later tests can see it.
    const pc::Outcome out = t.call([&] { dbase::list_menu("LIST", kThree); });
    ::unsetenv("TEXTPAINTER_SCREENS");
    EXPECT_EQ(out.status, 255);
    // The field list is reported as unreadable although the installed folder has one: finding the
    // image in the user's folder settles where both are read from.
    EXPECT_EQ(out.stderr_text, "\nABORT:- \nERROR READING <LIST.dfd> \n");
}

}  // namespace
