// Line and box drawing: the character a drawing move leaves in the cell it leaves,
// and the one it makes of the cell it arrives in.
#pragma once

#include <cstdint>

namespace painter {

// mode is not OFF; d and p (the direction the line arrived in) are 0..3.
std::uint8_t leave_glyph(std::int16_t mode, std::int16_t previous_mode, std::int16_t d, std::int16_t p,
                         std::uint8_t ch);

// Only for SINGLE, DOUBLE and BOLD. A character that is no line comes back unchanged.
std::uint8_t enter_glyph(std::int16_t mode, std::int16_t d, std::uint8_t ch);

}  // namespace painter
