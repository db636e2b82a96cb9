// The design the painter edits: a Canvas written only through calls that record the
// rows they write, so that whatever keeps a copy of it in step (undo, the rescue copy)
// reads again only those rows.
#pragma once

#include <utility>

#include "pc/row_set.h"
#include "screen/canvas.h"

namespace screen {

// The design's rows 1..24, and every row of a plane, the margin row 0 among them.
inline constexpr pc::RowSet kDesignRowSet = pc::RowSet::range(1, kDesignRows);
inline constexpr pc::RowSet kPlaneRowSet = pc::RowSet::range(0, kPlaneRows - 1);

class DesignCanvas {
    Canvas planes_;
    pc::RowSet written_;

public:
    // Read as a Canvas's are.
    const Plane& chars = planes_.chars;
    const Plane& attrs = planes_.attrs;

    DesignCanvas() = default;
    // One design, read through the references above: never copied.
    DesignCanvas(const DesignCanvas&) = delete;
    DesignCanvas& operator=(const DesignCanvas&) = delete;

    operator const Canvas&() const { return planes_; }

    void set(int row, int col, pc::Cell cell) {
        planes_.chars[at(row, col)] = cell.ch;
        planes_.attrs[at(row, col)] = cell.attr;
        written_.add(row);
    }

    // f(Canvas&), which may write any cell: every row counts as written.
    template <typename F>
    decltype(auto) write_whole(F f) {
        written_ |= kPlaneRowSet;
        return f(planes_);
    }

    pc::RowSet written() const { return written_; }
    // The rows written since the last take, and none from then on.
    pc::RowSet take_written() { return std::exchange(written_, pc::RowSet{}); }
};

}  // namespace screen
