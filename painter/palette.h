// The colour palette: all 256 Attributes as a 16 x 16 grid in the top left corner.
#pragma once

#include <cstdint>

namespace painter {

// Draws the palette and lets the user point at an Attribute. 0 with the chosen value
// stored in *attribute, or -1 (Esc) with *attribute untouched.
int colour_palette(std::uint8_t* attribute);

// Moves the position (1..16 each, wrapping) until Enter (0) or Esc (-1). A left click
// on a colour moves there and ends as Enter; a right click ends as Esc.
int palette_cursor_loop(std::int16_t* row, std::int16_t* col);

}  // namespace painter
