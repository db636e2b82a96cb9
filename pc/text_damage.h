// Which rows of the text screen changed, for whoever shows it: every write that changes
// a cell of a text buffer stamps the cell's row with a new tick of a clock. A reader
// keeps the clock's value at the frame it last showed; the rows stamped later are the
// ones to look at again. Readers keep their own moment, so any number of them can
// read without clearing anything. Writes that leave a cell as it was stamp nothing.
//
// Both text buffers (monochrome and colour) stamp the same rows: a write to the buffer
// not on display then costs a look at a row that has not changed, never a missed one.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "pc/row_set.h"
#include "pc/text_geometry.h"

namespace pc {

struct TextDamage {
    std::uint64_t clock = 0;
    std::array<std::uint64_t, kRows> row_changed{};  // the tick of each row's last change, row 1 first

    void mark_row(int row) { row_changed[static_cast<std::size_t>(row - 1)] = ++clock; }
    void mark_all() {
        ++clock;
        row_changed.fill(clock);
    }
    // An offset into either 32 KiB half of video memory: its row if it is a cell.
    void mark_offset(std::size_t offset) {
        const std::size_t t = offset & 0x7FFF;
        if (t < static_cast<std::size_t>(kTextBytes)) row_changed[t / kRowBytes] = ++clock;
    }
    // The rows stamped after `seen`, five looked at together first, as a key changes
    // one or two.
    RowSet rows_since(std::uint64_t seen) const {
        static_assert(kRows % 5 == 0);
        RowSet rows;
        if (clock <= seen) return rows;
        for (int first = 0; first < kRows; first += 5) {
            const std::uint64_t* t = &row_changed[static_cast<std::size_t>(first)];
            if (std::max(std::max(std::max(t[0], t[1]), std::max(t[2], t[3])), t[4]) <= seen) continue;
            for (int i = 0; i < 5; ++i)
                if (t[i] > seen) rows.add(first + i + 1);
        }
        return rows;
    }
};

}  // namespace pc
