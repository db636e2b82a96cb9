// Code page 437 bytes as the UTF-8 text a terminal shows, from the PC's character
// generator table (pc::kCp437); 00h shows as a blank.
#pragma once

#include <cstdint>
#include <string_view>

namespace host {

std::string_view glyph_utf8(std::uint8_t b);

}  // namespace host
