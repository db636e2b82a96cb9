// formrun as a person meets it: on a terminal, keys as a terminal sends them, the
// screen as a terminal emulator shows it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include "pty_terminal.h"
#include "common/temp_folder.h"

namespace {

// Colours as the host sends them in true colour: the VGA values.
constexpr tp::Colour kBlack{0x00, 0x00, 0x00};
constexpr tp::Colour kBlue{0x00, 0x00, 0xAA};
constexpr tp::Colour kRed{0xAA, 0x00, 0x00};
constexpr tp::Colour kLightGrey{0xAA, 0xAA, 0xAA};
constexpr tp::Colour kYellow{0xFF, 0xFF, 0x55};
constexpr tp::Colour kWhite{0xFF, 0xFF, 0xFF};

void write_card(const testsupport::TempFolder& folder) {
    const std::string e = "\x1b";
    folder.write("CARD.scr", e + "[2J" + e + "[1;1f" + e + "[1;33;44m  CUSTOMER CARD\r\n" +
                                e + "[3;1f" + e + "[0;37;40m\xda\xc4\xc4\xbf\r\n" +
                                e + "[4;1f\xb3 Name:  @@@@@@@@@@@@@@@@@@@@\r\n" +
                                e + "[5;1f\xb3 Town:  @@@@@@@@@@@@\r\n" +
                                e + "[6;1f\xb3 Age:   @@@\r\n");
    folder.write("CARD.dfd",
                "4 10 20 30 \x1b[1;33;44m\r\n"
                "5 10 12 112 \x1b[0;30;47m\r\n"
                "6 10 3 79 \x1b[1;37;41m\r\n");
}

TEST(FormRunOnATerminal, FillsInTheCard) {
    testsupport::TempFolder folder;
    write_card(folder);
    tp::PtyTerminal term({{FORMRUN_PATH, "CARD"}, {"COLORTERM=truecolor"}, folder.path()});
    const tp::VtermScreen& screen = term.screen();
    // A frame may reach the terminal in more than one read: wait for its end, the cursor.
    ASSERT_TRUE(term.wait_until([&] {
        return term.screen_contains("CUSTOMER CARD") && screen.cell(6, 12).bg == kRed && screen.cursor().row == 4 &&
               screen.cursor().col == 10;
    })) << screen.screen_text();

    // The screen file with its box characters, "@" shown as blanks, the fields in
    // their colours on it.
    EXPECT_EQ(screen.row_text(3), "┌──┐");
    EXPECT_EQ(screen.row_text(4), "│ Name:");
    EXPECT_EQ(screen.cell(4, 3).fg, kLightGrey);
    EXPECT_EQ(screen.cell(4, 3).bg, kBlack);
    for (int col = 10; col <= 29; ++col) EXPECT_EQ(screen.cell(4, col).bg, kBlue) << col;
    EXPECT_EQ(screen.cell(4, 30).bg, kBlack);
    for (int col = 10; col <= 21; ++col) EXPECT_EQ(screen.cell(5, col).bg, kLightGrey) << col;
    EXPECT_EQ(screen.cell(5, 22).bg, kBlack);
    for (int col = 10; col <= 12; ++col) EXPECT_EQ(screen.cell(6, col).bg, kRed) << col;
    EXPECT_EQ(screen.cursor().row, 4);
    EXPECT_EQ(screen.cursor().col, 10);

    // A slip taken back with Backspace (the terminal sends 7Fh).
    term.send("Ada Lovx\x7f" "elace");
    ASSERT_TRUE(term.wait_until([&] { return screen.row_text(4).ends_with("Ada Lovelace") && screen.cursor().col == 22; }))
        << screen.screen_text();
    EXPECT_EQ(screen.cell(4, 10).glyph, U'A');
    EXPECT_EQ(screen.cell(4, 10).fg, kYellow);
    EXPECT_EQ(screen.cell(4, 10).bg, kBlue);
    EXPECT_EQ(screen.cell(4, 22).bg, kBlue);  // the field's blanks after the answer stay
    EXPECT_EQ(screen.cursor().col, 22);

    term.send("\rLondon\r");
    ASSERT_TRUE(term.wait_until([&] { return screen.cursor().row == 6 && screen.cursor().col == 10; }));
    EXPECT_EQ(screen.cell(5, 10).fg, kBlack);
    EXPECT_EQ(screen.cell(5, 15).glyph, U'n');
    // The age takes three characters; the fourth only rings the bell.
    term.send("1234");
    ASSERT_TRUE(term.wait_until([&] { return screen.bells() >= 1 && screen.cell(6, 12).glyph == U'3'; }));
    EXPECT_EQ(screen.cell(6, 12).glyph, U'3');
    EXPECT_EQ(screen.cell(6, 12).fg, kWhite);
    EXPECT_EQ(screen.cell(6, 13).glyph, U' ');
    term.send("\r");

    const auto status = term.wait_exit();
    ASSERT_TRUE(status.has_value());
    ASSERT_TRUE(WIFEXITED(*status));
    EXPECT_EQ(WEXITSTATUS(*status), 0);
    EXPECT_FALSE(screen.alt_screen());
    EXPECT_EQ(folder.read("CARD.dat"), "Ada Lovelace\r\nLondon\r\n123\r\n");
}

// With NAME.fields: the help of the field on row 25, a hidden answer echoing stars, a
// refused answer named on row 25 in white on red and the field asked again.
TEST(FormRunOnATerminal, ChecksTheAnswers) {
    testsupport::TempFolder folder;
    write_card(folder);
    folder.write("CARD.fields", R"({"fields": [
  {"row": 4, "column": 10, "length": 20, "required": true, "help": "The name on the letters"},
  {"row": 5, "column": 10, "length": 12, "picture": "9999", "hidden": true},
  {"row": 6, "column": 10, "length": 3, "kind": "number", "min": 18, "max": 120}
]})");
    tp::PtyTerminal term({{FORMRUN_PATH, "CARD"}, {"COLORTERM=truecolor"}, folder.path()});
    const tp::VtermScreen& screen = term.screen();
    ASSERT_TRUE(term.wait_until([&] {
        return screen.row_text(25) == "The name on the letters" && screen.cursor().row == 4 && screen.cursor().col == 10;
    })) << screen.screen_text();
    for (int col = 1; col <= 80; ++col) {
        ASSERT_EQ(screen.cell(25, col).bg, kLightGrey) << col;
        ASSERT_EQ(screen.cell(25, col).fg, kBlack) << col;
    }

    // Enter alone in a required field: refused, named, asked again.
    term.send("\r");
    ASSERT_TRUE(term.wait_until([&] { return screen.row_text(25) == "AN ANSWER IS NEEDED"; })) << screen.screen_text();
    EXPECT_EQ(screen.cell(25, 1).fg, kWhite);
    EXPECT_EQ(screen.cell(25, 80).bg, kRed);
    ASSERT_TRUE(term.wait_until([&] { return screen.cursor().row == 4 && screen.cursor().col == 10; }));
    // The next key brings the help back.
    term.send("Ada\r");
    ASSERT_TRUE(term.wait_until([&] { return screen.cursor().row == 5 && screen.cursor().col == 10; }))
        << screen.screen_text();
    EXPECT_EQ(screen.row_text(25), "") << "no help for the second field";
    EXPECT_EQ(screen.cell(25, 1).bg, kBlack);

    term.send("12x4");
    ASSERT_TRUE(term.wait_until([&] { return screen.row_text(5).ends_with("****"); })) << screen.screen_text();
    EXPECT_FALSE(term.screen_contains("12x4"));
    term.send("\r");
    ASSERT_TRUE(term.wait_until([&] { return screen.row_text(25) == "TEXT AS 9999"; })) << screen.screen_text();
    EXPECT_EQ(screen.row_text(5), "\u2502 Town:") << "the field emptied for the next try";
    term.send("1234\r");
    ASSERT_TRUE(term.wait_until([&] { return screen.cursor().row == 6 && screen.cursor().col == 10; }));
    EXPECT_TRUE(screen.row_text(5).ends_with("****"));

    term.send("17\r");
    ASSERT_TRUE(term.wait_until([&] { return screen.row_text(25) == "NUMBER FROM 18 TO 120"; })) << screen.screen_text();
    term.send("042\r");

    const auto status = term.wait_exit();
    ASSERT_TRUE(status.has_value());
    ASSERT_TRUE(WIFEXITED(*status));
    EXPECT_EQ(WEXITSTATUS(*status), 0);
    EXPECT_EQ(folder.read("CARD.dat"), "Ada\r\n1234\r\n42\r\n");
}

}  // namespace
