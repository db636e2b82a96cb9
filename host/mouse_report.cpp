#include "host/mouse_report.h"

#include <array>
#include <charconv>

namespace host {

namespace {

// The TERM names of terminals that take xterm's modes.
constexpr std::array<std::string_view, 14> kXtermLike = {
    "xterm", "rxvt", "urxvt", "screen", "tmux", "alacritty", "kitty",
    "foot",  "wezterm", "konsole", "gnome", "vte", "putty", "mintty",
};

// Bits of the button number.
constexpr int kButtonBits = 3;  // 0 left, 1 middle, 2 right, 3 none
constexpr int kMotion = 32;
constexpr int kWheelOrExtra = 64 | 128;

// Takes one decimal number, digits only, and the separator after it off the front of s.
std::optional<int> take_number(std::string_view& s, char separator) {
    if (s.empty() || s.front() < '0' || s.front() > '9') return std::nullopt;
    int v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    const auto used = static_cast<std::size_t>(end - s.data());
    if (ec != std::errc{} || used == 0 || used == s.size() || s[used] != separator) return std::nullopt;
    s.remove_prefix(used + 1);
    return v;
}

}  // namespace

bool xterm_like(std::string_view term) {
    for (const std::string_view name : kXtermLike)
        if (term.starts_with(name)) return true;
    return false;
}

bool mouse_wanted(const char* mouse_env, const char* term_env, std::string_view kmous) {
    if (mouse_env != nullptr && std::string_view(mouse_env) == "0") return false;
    const std::string_view term = term_env != nullptr ? term_env : "";
    if (term == "linux" || term.starts_with("linux-")) return false;
    return kmous.starts_with("\x1b[") || xterm_like(term);
}

std::optional<pc::MouseEvent> decode_sgr_mouse(std::string_view report, const Layout& layout) {
    if (!report.starts_with(kSgrMousePrefix)) return std::nullopt;
    const char final = report.back();
    if (final != 'M' && final != 'm') return std::nullopt;
    std::string_view body = report.substr(kSgrMousePrefix.size());
    const auto b = take_number(body, ';');
    const auto x = b ? take_number(body, ';') : std::nullopt;
    const auto y = x ? take_number(body, final) : std::nullopt;
    if (!y || !body.empty()) return std::nullopt;
    if ((*b & kWheelOrExtra) != 0 || (*b & kButtonBits) == 3) return std::nullopt;

    pc::MouseEvent e;
    e.button = std::array{pc::MouseButton::left, pc::MouseButton::middle, pc::MouseButton::right}[*b & kButtonBits];
    e.action = final == 'm' ? pc::MouseAction::release : (*b & kMotion) != 0 ? pc::MouseAction::drag : pc::MouseAction::press;
    if (!layout.fits) return std::nullopt;
    // x and y count the terminal's cells from 1; the layout places the screen from 0.
    // Compared first, so that no number a terminal sends can overflow the subtraction.
    if (*y <= layout.top || *y > layout.top + pc::kRows || *x <= layout.left || *x > layout.left + pc::kCols)
        return std::nullopt;
    e.row = static_cast<std::int16_t>(*y - layout.top);
    e.col = static_cast<std::int16_t>(*x - layout.left);
    return e;
}

}  // namespace host
