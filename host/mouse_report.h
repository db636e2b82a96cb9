// The terminal's mouse: when to ask for its reports, the sequences that turn them on and
// off, and the reports themselves in the SGR encoding, ESC [ < b ; x ; y and M for a
// press or a move, m for a release, turned into mouse events on the cells of the PC
// screen. Free of any terminal, so that it can be tested on its own.
#pragma once

#include <optional>
#include <string_view>

#include "host/layout.h"
#include "pc/mouse.h"

namespace host {

inline constexpr std::string_view kSgrMousePrefix = "\x1b[<";

// Presses and releases (1000), moves while a button is held (1002), in the SGR encoding
// (1006), which has no limit on the coordinates and tells which button was released.
inline constexpr std::string_view kMouseOn = "\x1b[?1000h\x1b[?1002h\x1b[?1006h";
inline constexpr std::string_view kMouseOff = "\x1b[?1006l\x1b[?1002l\x1b[?1000l";

// TERM names a terminal that takes xterm's modes (the mouse, bracketed paste, the
// clipboard), where terminfo may not say so.
bool xterm_like(std::string_view term);

// Not with TEXTPAINTER_MOUSE=0; otherwise where terminfo gives the terminal an xterm
// mouse key (kmous, ESC [ ...) or TERM names an xterm-like terminal. Never on the
// Linux console: its mouse (gpm) sends no such reports.
bool mouse_wanted(const char* mouse_env, const char* term_env, std::string_view kmous);

// A whole report, prefix to final letter, on a terminal laid out as `layout`. nullopt for
// a wheel or a move without a button, for anything but a well-formed report, and for a
// cell outside the 80 x 25 screen (on the border, or the terminal too small for it).
std::optional<pc::MouseEvent> decode_sgr_mouse(std::string_view report, const Layout& layout);

}  // namespace host
