// The painter's mouse on a real pseudo-terminal: the reports a terminal sends in the
// SGR encoding (ESC [ < button ; column ; row, M for a press or a move, m for a
// release), on a terminal larger than the screen, the result read back through libvterm.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <string>

#include "common/temp_folder.h"
#include "painter_harness.h"
#include "pty_terminal.h"

namespace {

// 120 x 40: the PC screen's row 1 is the terminal's row 8, its column 1 column 21.
constexpr int kRows = 40;
constexpr int kCols = 120;
constexpr int kTop = (kRows - 25) / 2;
constexpr int kLeft = (kCols - 80) / 2;

// A report on the PC screen's cell row, col: button 0 left, 2 right, +32 a move.
std::string sgr(int button, int row, int col, char final) {
    return "\x1b[<" + std::to_string(button) + ";" + std::to_string(col + kLeft) + ";" + std::to_string(row + kTop) + final;
}
std::string press(int row, int col) { return sgr(0, row, col, 'M'); }
std::string drag(int row, int col) { return sgr(32, row, col, 'M'); }
std::string release(int row, int col) { return sgr(0, row, col, 'm'); }
std::string click(int row, int col) { return press(row, col) + release(row, col); }

// The test menus' choice n is on screen row 2 + n; column 60 is within their image.
std::string menu_click(int n) { return click(2 + n, 60); }

class MouseOnATerminal : public ::testing::Test {
protected:
    MouseOnATerminal() {
        painter_test::write_test_menus(folder);
        term = std::make_unique<tp::PtyTerminal>(
            tp::PtyOptions{{PAINTER_PATH, "DEMO"}, {"COLORTERM=truecolor", "TEXTPAINTER_SCREENS", "COMSPEC"}, folder.path(), kRows, kCols});
    }
    const tp::VtermScreen& screen() const { return term->screen(); }
    tp::CellView cell(int row, int col) const { return screen().cell(row + kTop, col + kLeft); }
    std::string row_text(int row) const {
        const std::string s = screen().row_text(row + kTop);
        return s.size() > static_cast<std::size_t>(kLeft) ? s.substr(kLeft) : "";
    }
    bool status_starts(const std::string& text) {
        return term->wait_until([&] { return row_text(25).starts_with(text); });
    }
    bool status_has(const std::string& text) {
        return term->wait_until([&] { return row_text(25).find(text) != std::string::npos; });
    }
    bool glyph_at(int row, int col, char32_t want) {
        return term->wait_until([&] { return cell(row, col).glyph == want; });
    }

    testsupport::TempFolder folder;
    std::unique_ptr<tp::PtyTerminal> term;
};

TEST_F(MouseOnATerminal, ClicksAndDragsFromTheTerminalsReports) {
    term->send(" ");
    ASSERT_TRUE(status_starts("ESC for MENU")) << screen().screen_text();
    EXPECT_EQ(screen().mouse_reports(), tp::MouseReports::drags) << "presses, releases and moves with a button held";
    EXPECT_NE(term->output().find("\x1b[?1006h"), std::string::npos) << "in the SGR encoding";

    // A click puts the cursor where typing goes; on the border around the screen, nothing.
    term->send(click(6, 30) + "\x1b[<0;5;3M\x1b[<0;5;3m" + "x");
    ASSERT_TRUE(glyph_at(6, 30, U'x')) << screen().screen_text();
    EXPECT_EQ(screen().cursor().row, 6 + kTop);
    EXPECT_EQ(screen().cursor().col, 31 + kLeft);

    // The graphics menu and its SINGLE line, chosen by clicks.
    term->send("\x1b");
    ASSERT_TRUE(status_starts("CURSOR KEYS OR FIRST LETTER")) << screen().screen_text();
    term->send(menu_click(9));
    ASSERT_TRUE(term->wait_until([&] { return cell(3, 51).glyph == U'S' && cell(4, 51).glyph == U'D'; }))
        << screen().screen_text();
    term->send(menu_click(1));
    ASSERT_TRUE(status_has("GRAPH:SINGLE")) << row_text(25);

    // A box by the keys from 5,5 to 7,8, then a stroke by the mouse across it.
    term->send(click(5, 5) + "\x1b[C\x1b[C\x1b[C\x1b[B\x1b[B\x1b[D\x1b[D\x1b[D\x1b[A\x1b[A");
    ASSERT_TRUE(glyph_at(6, 5, U'│')) << screen().screen_text();
    term->send(press(6, 3) + drag(6, 4) + drag(6, 6) + drag(6, 10) + release(6, 10));
    ASSERT_TRUE(glyph_at(6, 9, U'─')) << screen().screen_text();
    EXPECT_EQ(cell(6, 5).glyph, U'┼') << screen().screen_text();
    EXPECT_EQ(cell(6, 8).glyph, U'┼');
    EXPECT_EQ(cell(5, 5).glyph, U'┬') << "the keys closed the box there";
    EXPECT_EQ(cell(5, 8).glyph, U'┐');
    EXPECT_EQ(cell(7, 5).glyph, U'└');
    EXPECT_EQ(cell(7, 8).glyph, U'┘');
    EXPECT_EQ(cell(6, 4).glyph, U'─');
    EXPECT_EQ(cell(6, 3).glyph, U'─') << "a new stroke, not a corner turned from the box's last move";

    // The palette's colour 24h (row 3, column 5) by a click, then colour on by a click.
    term->send("\x1b");
    ASSERT_TRUE(status_starts("CURSOR KEYS OR FIRST LETTER")) << screen().screen_text();
    term->send(menu_click(2));
    ASSERT_TRUE(status_starts("COLOR PALETTE")) << screen().screen_text();
    term->send(click(3, 5));
    ASSERT_TRUE(status_starts("ESC for MENU")) << screen().screen_text();
    term->send("\x1b");
    ASSERT_TRUE(status_starts("CURSOR KEYS OR FIRST LETTER")) << screen().screen_text();
    term->send(menu_click(4));
    ASSERT_TRUE(status_has("COLOR:ON")) << row_text(25);
    term->send(click(12, 40) + "A");
    ASSERT_TRUE(glyph_at(12, 40, U'A')) << screen().screen_text();
    EXPECT_EQ(cell(12, 40).fg, (tp::Colour{0xAA, 0x00, 0x00})) << "red";
    EXPECT_EQ(cell(12, 40).bg, (tp::Colour{0x00, 0xAA, 0x00})) << "on green";

    // A right click in the menu is Esc there, which closes it as its return line does.
    term->send("\x1b");
    ASSERT_TRUE(status_starts("CURSOR KEYS OR FIRST LETTER")) << screen().screen_text();
    const int bells = screen().bells();
    term->send(sgr(2, 8, 60, 'M') + sgr(2, 8, 60, 'm'));
    ASSERT_TRUE(status_starts("ESC for MENU")) << screen().screen_text();
    EXPECT_EQ(screen().bells(), bells);

    // QUIT by a click, and Esc to confirm: the terminal no longer reports the mouse.
    term->send("\x1b");
    ASSERT_TRUE(status_starts("CURSOR KEYS OR FIRST LETTER")) << screen().screen_text();
    term->send(menu_click(1));
    ASSERT_TRUE(term->wait_until([&] { return term->screen_contains("QUIT SELECTED, CONFIRM QUIT"); }))
        << screen().screen_text();
    term->send("\x1b");
    const auto status = term->wait_exit();
    ASSERT_TRUE(status.has_value());
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
    EXPECT_FALSE(screen().alt_screen());
    EXPECT_EQ(screen().mouse_reports(), tp::MouseReports::none);
}

TEST(MouseOffOnATerminal, TextpainterMouse0LeavesTheMouseToTheTerminal) {
    testsupport::TempFolder folder;
    tp::PtyTerminal term({{PAINTER_PATH, "DEMO"}, {"TEXTPAINTER_MOUSE=0", "TEXTPAINTER_SCREENS", "COMSPEC"}, folder.path()});
    term.send(" ");
    ASSERT_TRUE(term.wait_until([&] { return term.screen().row_text(25).starts_with("ESC for MENU"); }))
        << term.screen().screen_text();
    EXPECT_EQ(term.screen().mouse_reports(), tp::MouseReports::none);
    EXPECT_EQ(term.output().find("\x1b[?1000h"), std::string::npos);
}

}  // namespace
