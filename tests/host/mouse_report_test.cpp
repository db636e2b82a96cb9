// The expected events here follow xterm's "Xterm Control Sequences" (ctlseqs), mouse
// tracking: in the SGR encoding (1006) a report is CSI < Pb ; Px ; Py, then M for a
// press or a move, m for a release; Px and Py count the terminal's cells from 1; Pb is
// the button (0 left, 1 middle, 2 right, 3 none), plus 4 Shift, 8 Meta, 16 Control,
// 32 for a move and 64 for the wheel (128 for the buttons beyond).
#include "host/mouse_report.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using pc::MouseAction;
using pc::MouseButton;
using pc::MouseEvent;

std::optional<MouseEvent> at(MouseAction a, MouseButton b, int row, int col) {
    return MouseEvent{a, b, static_cast<std::int16_t>(row), static_cast<std::int16_t>(col)};
}

std::string show(const std::optional<MouseEvent>& e) {
    if (!e) return "nothing";
    return std::to_string(static_cast<int>(e->action)) + "/" + std::to_string(static_cast<int>(e->button)) + " at " +
           std::to_string(e->row) + "," + std::to_string(e->col);
}

struct Case {
    const char* report;
    int rows, cols;  // the terminal
    std::optional<MouseEvent> want;
};

void check(const Case& c) {
    const auto got = host::decode_sgr_mouse(c.report, host::screen_layout(c.rows, c.cols));
    EXPECT_EQ(got, c.want) << "\\e" << (c.report + 1) << " on " << c.cols << "x" << c.rows << ": got " << show(got)
                           << ", want " << show(c.want);
}

constexpr auto kPress = MouseAction::press;
constexpr auto kDrag = MouseAction::drag;
constexpr auto kRelease = MouseAction::release;
constexpr auto kLeft = MouseButton::left;
constexpr auto kMiddle = MouseButton::middle;
constexpr auto kRight = MouseButton::right;

TEST(SgrMouse, ButtonsPressesMovesAndReleases) {
    const Case cases[] = {
        {"\x1b[<0;1;1M", 25, 80, at(kPress, kLeft, 1, 1)},
        {"\x1b[<0;80;25M", 25, 80, at(kPress, kLeft, 25, 80)},
        {"\x1b[<1;10;5M", 25, 80, at(kPress, kMiddle, 5, 10)},
        {"\x1b[<2;10;5M", 25, 80, at(kPress, kRight, 5, 10)},
        {"\x1b[<0;10;5m", 25, 80, at(kRelease, kLeft, 5, 10)},
        {"\x1b[<2;10;5m", 25, 80, at(kRelease, kRight, 5, 10)},
        {"\x1b[<32;11;5M", 25, 80, at(kDrag, kLeft, 5, 11)},
        {"\x1b[<34;11;6M", 25, 80, at(kDrag, kRight, 6, 11)},
        // Shift, Meta and Control change nothing.
        {"\x1b[<4;3;4M", 25, 80, at(kPress, kLeft, 4, 3)},
        {"\x1b[<24;3;4M", 25, 80, at(kPress, kLeft, 4, 3)},
        {"\x1b[<48;3;4M", 25, 80, at(kDrag, kLeft, 4, 3)},
        {"\x1b[<18;3;4m", 25, 80, at(kRelease, kRight, 4, 3)},
        // Not for the PC's mouse: a move with no button held, the wheel, buttons 8 to 11.
        {"\x1b[<35;10;5M", 25, 80, std::nullopt},
        {"\x1b[<3;10;5M", 25, 80, std::nullopt},
        {"\x1b[<64;10;5M", 25, 80, std::nullopt},
        {"\x1b[<65;10;5M", 25, 80, std::nullopt},
        {"\x1b[<128;10;5M", 25, 80, std::nullopt},
    };
    for (const Case& c : cases) check(c);
}

TEST(SgrMouse, CellsOfTheCentredScreenAndNothingOutsideIt) {
    const Case cases[] = {
        // 120 x 40: the screen's row 1 is the terminal's row 8, its column 1 column 21.
        {"\x1b[<0;21;8M", 40, 120, at(kPress, kLeft, 1, 1)},
        {"\x1b[<0;100;32M", 40, 120, at(kPress, kLeft, 25, 80)},
        {"\x1b[<0;60;20m", 40, 120, at(kRelease, kLeft, 13, 40)},
        {"\x1b[<0;20;8M", 40, 120, std::nullopt},    // the border on the left
        {"\x1b[<0;101;8M", 40, 120, std::nullopt},   // and on the right
        {"\x1b[<0;21;7M", 40, 120, std::nullopt},    // above
        {"\x1b[<32;21;33M", 40, 120, std::nullopt},  // below, while dragging
        {"\x1b[<0;1;1M", 40, 120, std::nullopt},
        // No sign, and no subtraction that overflows.
        {"\x1b[<0;21;-2147483648M", 40, 120, std::nullopt},
        {"\x1b[<0;-2147483648;8M", 40, 120, std::nullopt},
        {"\x1b[<0;2147483647;2147483647M", 40, 120, std::nullopt},
        {"\x1b[<-0;21;8M", 40, 120, std::nullopt},
        {"\x1b[<0;+21;8M", 40, 120, std::nullopt},
        // One spare row and column: the screen at the top left.
        {"\x1b[<0;80;25M", 26, 81, at(kPress, kLeft, 25, 80)},
        {"\x1b[<0;81;25M", 26, 81, std::nullopt},
        {"\x1b[<0;80;26m", 26, 81, std::nullopt},
        // 80 x 25 itself.
        {"\x1b[<0;81;5M", 25, 80, std::nullopt},
        {"\x1b[<0;10;26M", 25, 80, std::nullopt},
        {"\x1b[<0;0;5M", 25, 80, std::nullopt},
        {"\x1b[<0;10;0M", 25, 80, std::nullopt},
        {"\x1b[<0;99999999999;1M", 25, 80, std::nullopt},
        {"\x1b[<0;10;5M", 24, 80, std::nullopt},  // too small: only the notice is shown
        {"\x1b[<0;10;5M", 25, 79, std::nullopt},
    };
    for (const Case& c : cases) check(c);
}

TEST(SgrMouse, AnythingButAWholeReportIsNothing) {
    for (const char* report : {"\x1b[<0;10M", "\x1b[<0;10;5", "\x1b[<0;10;5X", "\x1b[<;10;5M", "\x1b[<0;;5M",
                               "\x1b[<0;10;M", "\x1b[<0;10;5;7M", "\x1b[<0;1a;5M", "\x1b[<-1;10;5M", "\x1b[<0;-10;5M",
                               "\x1b[<0;+10;5M", "\x1b[<0;10;5Mx", "\x1b[M !!", "\x1b[<", "", "0;10;5M"})
        check(Case{report, 25, 80, std::nullopt});
}

TEST(MouseWanted, WhereTheTerminalReportsTheMouseAndNotWhenItIsTurnedOff) {
    struct Want {
        const char* env;  // TEXTPAINTER_MOUSE
        const char* term;
        const char* kmous;
        bool want;
    };
    const Want cases[] = {
        {nullptr, "xterm-256color", "\x1b[<", true},
        {nullptr, "tmux-256color", "\x1b[M", true},
        {nullptr, "screen", "\x1b[M", true},
        {nullptr, "someterm", "\x1b[M", true},     // terminfo says so
        {nullptr, "xterm-kitty", "", true},        // TERM says so where terminfo does not know it
        {nullptr, "rxvt-unicode-256color", "", true},
        {"1", "xterm", "", true},
        {"", "xterm", "\x1b[<", true},
        {"0", "xterm-256color", "\x1b[<", false},  // turned off
        {"0", "tmux", "\x1b[M", false},
        {nullptr, "linux", "\x1b[M", false},       // gpm's mouse, no reports
        {nullptr, "linux-16color", "\x1b[M", false},
        {nullptr, "vt100", "", false},
        {nullptr, "ansi", "", false},
        {nullptr, "dumb", "", false},
        {nullptr, nullptr, "", false},
        {nullptr, "someterm", "\x1bM", false},
    };
    for (const Want& c : cases)
        EXPECT_EQ(host::mouse_wanted(c.env, c.term, c.kmous), c.want)
            << (c.env ? c.env : "(unset)") << " " << (c.term ? c.term : "(no TERM)");
}

}  // namespace
