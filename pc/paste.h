// Text pasted into the terminal, taken in whole instead of as typed keys: lines of code
// page 437 bytes and tab stops, as the host read them. Nothing in a paste is a key. The
// host queues them beside the keys; only a loop that asks for them gets them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "pc/text_geometry.h"

namespace pc {

struct PasteItem {
    std::uint8_t ch = 0;  // the byte to write, when not a tab
    bool tab = false;     // a move to the next tab stop
    friend bool operator==(const PasteItem&, const PasteItem&) = default;
};

using PasteLine = std::vector<PasteItem>;

// Nothing past what the rows above the status row can take is kept: the first line
// lands on row 1 at the earliest and each item takes a column at least.
inline constexpr std::size_t kPasteLines = kRows - 1;
inline constexpr std::size_t kPasteLineItems = kCols;

struct Paste {
    std::vector<PasteLine> lines;  // at most kPasteLines, each at most kPasteLineItems
    friend bool operator==(const Paste&, const Paste&) = default;
};

}  // namespace pc
