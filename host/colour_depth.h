// How many colours the real terminal shows, decided once at start-up, and one
// converter per depth that turns a PC colour (0..15) into the parameters of a select
// graphic rendition. Each depth falls back to the next: true colour gives the exact
// VGA values, 256 colours the nearest entry of the fixed part of the xterm palette,
// 16 and 8 colours the ANSI colours that stand for the PC ones.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "pc/palette.h"

namespace host {

enum class ColourDepth : std::uint8_t { true_colour, c256, c16, c8, none };

// The PC's colours (pc/palette.h), as the host names them.
using pc::kVgaPalette;
using pc::Rgb;
using pc::xterm256_rgb;

// COLORTERM (may be null) wins over the terminfo colour count.
ColourDepth decide_colour_depth(const char* colorterm, int terminfo_colours);

// The xterm palette entry 16..255 nearest to c. Entries 0..15 are left out: every
// terminal sets those to its own taste.
int nearest_xterm256(Rgb c);

// The terminal's colour numbers that stand for the PC colours 0..15, one table per
// depth, for every writer that names colours by number (the frames, curses programs):
// on 256 colours the nearest entry of xterm's palette; on 16 the ANSI colours, the
// dark ones 0..7 and the bright 8..15 (a terminal of 8 takes the low three bits, and
// bold for the bright ones).
std::array<int, 16> terminal_colours_256();
std::array<int, 16> terminal_colours_16();

// The SGR parameters of one PC colour as foreground and as background, for one depth.
// On 8 colours the bright foregrounds are the low ones plus bold and bright
// backgrounds fall back to the low ones. Without colours both are empty: the bright
// foregrounds are bold, and a cell on any background but black is shown in reverse
// video, so that an entry field or a bar still stands out from the text around it.
struct ColourCodes {
    std::array<std::string, 16> fg;
    std::array<std::string, 16> bg;
    std::array<bool, 16> fg_bold{};
    std::array<bool, 16> bg_reverse{};  // the border's colours too, bright ones as the low
};

ColourCodes colour_codes(ColourDepth depth);

}  // namespace host
