// The copy an unexpected end leaves: whether one is due after the keys of a session,
// and its bytes, the screen image WRITE makes of the whole design. The whole painter
// runs on the test menus ("QPBCRWIHGDXOEF": quit .. return, field; WRITE "KN", WRITESCR
// "SVPFLN", TXTMODE "APS", BLANK "CN") until its keys run out, then the copy is written
// as an end writes it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>

#include "painter/rescue.h"
#include "painter_harness.h"
#include "pc/key_codes.h"
#include "pc/rescue_copy.h"
#include "screenfiles/screen_image.h"

namespace {

using namespace painter_test;
namespace k = pc::key;

// A session of the painter in a folder of its own, past its title.
class Session : public PainterTest {
public:
    Session() {
        write_test_menus(folder);
        ::unsetenv("COMSPEC");
        host.type(" ");
    }
    ~Session() { pc::drop_rescue_copy(); }

    // Esc, then each letter of a menu followed by Enter.
    Session& menu(std::string_view letters) {
        host.key(k::kEsc);
        for (const char c : letters) host.key(static_cast<std::uint8_t>(c)).key(k::kEnter);
        return *this;
    }
    // What an end writes now, named as it is.
    std::string rescued(const std::string& name = "DEMO.save.vrm") {
        pc::write_rescue_copy();
        EXPECT_EQ(pc::rescue_copy_written(), folder.exists(name) ? name : "");
        return folder.exists(name) ? folder.read(name) : "(none)";
    }
    // The image of rows 1..24 as the screen shows them, in this border colour.
    std::string shown_image(std::uint8_t border) const {
        screen::Canvas cv;
        for (int r = 1; r <= 24; ++r)
            for (int c = 1; c <= 80; ++c) {
                cv.chars[screen::at(r, c)] = cell(r, c).ch;
                cv.attrs[screen::at(r, c)] = cell(r, c).attr;
            }
        return screenfiles::encode_screen_image(cv, screen::Region{}, border);
    }
};

class Rescue : public Session, public ::testing::Test {};

TEST_F(Rescue, NothingChangedNothingWritten) {
    host.ext(k::kDown).key(k::kTab).key(k::kEnter);
    EXPECT_TRUE(run().input_ran_out);
    EXPECT_FALSE(painter::rescue_due());
    EXPECT_EQ(rescued(), "(none)");
}

TEST_F(Rescue, TheCopyIsTheImageWriteMakesOfTheWholeDesign) {
    // Typing, a line inserted above it (every row below moves), colour and a line.
    host.type("Hello").ext(k::kDown).type("world").ext(k::kHome).key(k::kCtrlA);
    play(host, "pal:3 colour at:10,10 g:D v v >");
    EXPECT_TRUE(run().input_ran_out);
    EXPECT_EQ(row_text(3, 6, 10), "world") << "moved down a row";
    EXPECT_TRUE(painter::rescue_due());
    const std::string copy = rescued();
    EXPECT_EQ(copy.size(), 3846u);
    EXPECT_EQ(copy, shown_image(7));
}

TEST_F(Rescue, WhatWriteTakesIn) {
    struct Case {
        const char* name;
        std::string writescr;  // WRITESCR choices, ending with L (leave)
        bool due;
    };
    const Case cases[] = {
        {"the screen image", "VL", false},
        {"the ANSI screen file", "SANL", false},
        {"the plain screen file", "SPL", false},
        {"the field list only", "FL", true},
        {"the dBASE program only", "PL", true},
        {"nothing", "L", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session t;
        t.host.type("Hello");
        t.menu("IK" + c.writescr);
        EXPECT_TRUE(t.run().input_ran_out);
        EXPECT_EQ(painter::rescue_due(), c.due);
        EXPECT_EQ(t.rescued() != "(none)", c.due);
    }
}

TEST_F(Rescue, AChangeAfterWriteIsDueAgain) {
    host.type("Hello");
    menu("IKVL");
    host.type("!");
    EXPECT_TRUE(run().input_ran_out);
    std::string want = folder.read("DEMO.vrm");
    want[6 + 2 * 5] = '!';
    EXPECT_EQ(rescued(), want) << "the bytes of WRITE's own image, with the cell typed since";
}

TEST_F(Rescue, APasteIsInTheCopy) {
    pc::Paste paste;
    paste.lines = {{{'P'}, {'a'}, {'s'}, {'t'}, {'e'}}, {{'d'}}};
    host.paste(paste);
    EXPECT_TRUE(run().input_ran_out);
    EXPECT_EQ(row_text(2, 1, 1), "d");
    EXPECT_EQ(rescued(), shown_image(7));
}

TEST_F(Rescue, UndoneBackToTheDesignAsLoadedIsNothingAndRedoneIsAgain) {
    host.type("ab");
    play(host, "undo undo");
    EXPECT_TRUE(run().input_ran_out);
    EXPECT_FALSE(painter::rescue_due());
    EXPECT_EQ(rescued(), "(none)");

    Session again;
    again.host.type("ab");
    play(again.host, "undo undo redo");
    EXPECT_TRUE(again.run().input_ran_out);
    EXPECT_TRUE(painter::rescue_due());
    EXPECT_EQ(again.rescued(), again.shown_image(7));
}

TEST_F(Rescue, ReadAgainTakesTheDesignIn) {
    screen::Canvas cv;
    cv.chars[screen::at(3, 5)] = 'F';
    cv.attrs[screen::at(3, 5)] = 0x1E;
    folder.write("DEMO.vrm", screenfiles::encode_screen_image(cv, screen::Region{5, 5, 3, 3}, 7));
    host.type("typed");
    menu("W");
    EXPECT_TRUE(run().input_ran_out);
    EXPECT_EQ(cell(3, 5), (pc::Cell{'F', 0x1E}));
    EXPECT_FALSE(painter::rescue_due());
}

TEST_F(Rescue, TheBorderColourAloneIsAChange) {
    menu("O");
    host.key(k::kEnter);  // the border steps from 7 to 8 at once
    EXPECT_TRUE(run().input_ran_out);
    const std::string copy = rescued();
    ASSERT_EQ(copy.size(), 3846u);
    EXPECT_EQ(copy.substr(0, 6), std::string({0, 1, 80, 1, 24, 8}));
}

TEST_F(Rescue, QuitWritesNothing) {
    host.type("Hello");
    menu("Q");
    host.key(k::kEsc);
    EXPECT_EQ(run().status, 0);
    EXPECT_EQ(rescued(), "(none)");
}

TEST_F(Rescue, ANewNameTakesTheCopyAlong) {
    host.type("Hello");
    menu("IN");
    host.type("OTHER").key(k::kEnter).key('L').key(k::kEnter);
    EXPECT_TRUE(run().input_ran_out);
    EXPECT_EQ(rescued("OTHER.save.vrm"), shown_image(7));
    EXPECT_FALSE(folder.exists("DEMO.save.vrm"));
}

TEST_F(Rescue, TheWorkingRegionKeepsNoCellOutOfTheCopy) {
    host.type("Hello");
    // The region rows 10..13, columns 20..30; row 1 shows dimmed since.
    play(host, "at:10,20");
    menu("R");
    host.key(k::kEnter);
    for (int i = 0; i < 3; ++i) host.ext(k::kDown);
    for (int i = 0; i < 10; ++i) host.ext(k::kRight);
    host.key(k::kEnter).type("x");
    EXPECT_TRUE(run().input_ran_out);
    EXPECT_NE(row_text(25).find("COL 20-30 ROW 10-13"), std::string::npos) << row_text(25);
    EXPECT_EQ(cell(1, 1).attr, 0x7F);
    const std::string copy = rescued();
    ASSERT_EQ(copy.size(), 3846u);
    EXPECT_EQ(copy.substr(0, 6), std::string({0, 1, 80, 1, 24, 7})) << "the whole design";
    EXPECT_EQ(copy.substr(6, 10), std::string("H\x07" "e\x07" "l\x07" "l\x07" "o\x07")) << "in its own colours";
    EXPECT_EQ(copy.substr(6 + 2 * (9 * 80 + 19), 2), "x\x07");
}

// Column 80 of the status line marks what an end would save, no more and no less; the
// status line's texts stay where they are.
TEST_F(Rescue, TheStatusLineMarksWhatAnEndWouldSave) {
    const std::string kStatus = "ESC for MENU, FILE:DEMO GRAPH:OFF     COLOR:OFF COL 1-80 ROW 1-24";
    struct Case {
        const char* name;
        std::string script;  // play words; "m:LETTERS" is the menu and its letters
        bool due;
        bool status_as_at_start = true;
    };
    const Case cases[] = {
        {"moves and Enter", "v tab enter", false},
        {"typing", "k:H k:i", true},
        {"typing, then WRITE of the screen image", "k:H k:i m:IKVL", false},
        {"typing, then WRITE of the ANSI screen file", "k:H m:IKSANL", false},
        {"typing, then WRITE of the field list only", "k:H m:IKFL", true},
        {"a change after WRITE", "k:H m:IKVL k:!", true},
        {"typing, then undone", "k:H k:i undo undo", false},
        {"undone, then redone", "k:H undo redo", true},
        {"a read of the design", "k:H m:W", false},
        {"the border colour", "m:O enter", true},
        {"colour on, a setting", "m:C", false, false},
        {"a paste from the clipboard", "k:H at:1,1 alt-b enter enter k:C enter at:5,5 alt-v", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session t;
        std::istringstream words(c.script);
        for (std::string w; words >> w;) {
            if (w.starts_with("m:")) t.menu(w.substr(2));
            else play(t.host, w);
        }
        EXPECT_TRUE(t.run().input_ran_out);
        EXPECT_EQ(painter::rescue_due(), c.due);
        EXPECT_EQ(t.cell(25, 80), (pc::Cell{static_cast<std::uint8_t>(c.due ? '*' : ' '), 0x4F}));
        if (c.status_as_at_start) {
            EXPECT_EQ(t.row_text(25, 1, static_cast<int>(kStatus.size())), kStatus);
            for (int col = 1; col < 80; ++col) EXPECT_EQ(t.cell(25, col).attr, 0x4F) << col;
        }
    }
}

// A name long enough for the status text to reach column 80: the mark takes that
// column while it is due, and the text's own character comes back after.
TEST_F(Rescue, TheMarkOverALongStatusLineGivesItsColumnBack) {
    const std::string name(30, 'N');
    // Column c shows the character c of the text, whose first blank is left out.
    const std::string text = " ESC for MENU, FILE:" + name + " GRAPH:OFF     COLOR:OFF COL 1-80 ROW 1-24";
    host.type("x");
    EXPECT_TRUE(run({name}).input_ran_out);
    EXPECT_EQ(cell(25, 80), (pc::Cell{'*', 0x4F}));
    EXPECT_EQ(row_text(25, 1, 79), text.substr(1, 79));

    Session again;
    again.host.type("x");
    play(again.host, "undo");
    EXPECT_TRUE(again.run({name}).input_ran_out);
    EXPECT_EQ(again.row_text(25, 1, 80), text.substr(1, 80));
}

}  // namespace
