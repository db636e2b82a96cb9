// Glyphs in a mirror: the code page 437 byte whose glyph is a byte's glyph mirrored,
// where the code page has one (box corners and tees, half blocks, arrows, pointers,
// brackets, slashes); a glyph that is its own mirror image, or has none, stays.
// Letters and digits always stay.
#pragma once

#include <cstdint>

namespace painter {

// Mirrored left to right: ┌ becomes ┐, ▌ ▐, ► ◄, ( ).
std::uint8_t mirror_left_right(std::uint8_t ch);

// Mirrored top to bottom: ┌ becomes └, ▀ ▄, ▲ ▼, ↑ ↓, ⌠ ⌡.
std::uint8_t mirror_top_bottom(std::uint8_t ch);

}  // namespace painter
