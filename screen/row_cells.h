// A screen row of cells as video memory holds them (character, attribute, ...) beside
// one row of each plane: split into them, or compared with them. Each has a scalar
// form, built everywhere, and where the compiler targets SSE2 one that takes sixteen
// cells at a time; split and same are the fastest form built, and a test holds the two
// forms to the same results.
#pragma once

#include <cstdint>
#include <span>

#include "pc/video.h"

namespace screen::row_cells {

using Cells = std::span<const std::uint8_t, pc::kRowBytes>;
using Row = std::span<std::uint8_t, pc::kCols>;
using ConstRow = std::span<const std::uint8_t, pc::kCols>;

void split_scalar(Cells cells, Row chars, Row attrs);
bool same_scalar(Cells cells, ConstRow chars, ConstRow attrs);

#if defined(__SSE2__)
void split_sse2(Cells cells, Row chars, Row attrs);
bool same_sse2(Cells cells, ConstRow chars, ConstRow attrs);
#endif

inline void split(Cells cells, Row chars, Row attrs) {
#if defined(__SSE2__)
    split_sse2(cells, chars, attrs);
#else
    split_scalar(cells, chars, attrs);
#endif
}

inline bool same(Cells cells, ConstRow chars, ConstRow attrs) {
#if defined(__SSE2__)
    return same_sse2(cells, chars, attrs);
#else
    return same_scalar(cells, chars, attrs);
#endif
}

}  // namespace screen::row_cells
