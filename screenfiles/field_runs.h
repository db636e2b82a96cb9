// The fields of a design: the runs of "@" in rows 1..24, found as the field list finds
// them (each row from column 1 to 80; a run ends at the first other character or at
// column 80).
#pragma once

#include <cstdint>
#include <vector>

#include "screen/canvas.h"

namespace screenfiles {

struct FieldRun {
    int row = 1;     // 1..24
    int column = 1;  // 1..80
    int length = 1;  // 1..80, never past column 80
    std::uint8_t attribute = 0x07;  // of the first cell
    friend bool operator==(const FieldRun&, const FieldRun&) = default;
};

inline constexpr std::uint8_t kFieldMarker = '@';

// In field-list order.
std::vector<FieldRun> field_runs(const screen::Canvas& canvas);

// Field-list order of two places: by row, then by column.
constexpr bool field_order(int row_a, int col_a, int row_b, int col_b) {
    return row_a != row_b ? row_a < row_b : col_a < col_b;
}

}  // namespace screenfiles
