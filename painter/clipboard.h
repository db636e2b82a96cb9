// The painter's clipboard: a block of cells, characters and Attributes, row by row.
#pragma once

#include <vector>

#include "pc/video.h"
#include "screenfiles/fields_file.h"

namespace painter {

struct Clipboard {
    int rows = 0;
    int cols = 0;
    std::vector<pc::Cell> cells;  // rows x cols, row after row
    // The properties of the fields that lay wholly inside the block, placed from its
    // top left cell (row and column 0 there).
    std::vector<screenfiles::FieldEntry> fields{};
    bool empty() const { return cells.empty(); }
    pc::Cell cell(int row, int col) const { return cells[static_cast<std::size_t>(row * cols + col)]; }
};

}  // namespace painter
