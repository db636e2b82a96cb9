/*
 * Scans each design row from left to right and turns every unbroken stretch of markers into one
 * run.
 */
#include "screenfiles/field_runs.h"

namespace screenfiles {

std::vector<FieldRun> field_runs(const screen::Canvas& canvas) {
    std::vector<FieldRun> runs;
    for (int r = 1; r <= screen::kDesignRows; ++r) {
        for (int c = 1; c <= pc::kCols; ++c) {
            if (canvas.chars[screen::at(r, c)] != kFieldMarker) continue;
            int length = 1;
            while (c + length <= pc::kCols && canvas.chars[screen::at(r, c + length)] == kFieldMarker) ++length;
            runs.push_back({r, c, length, canvas.attrs[screen::at(r, c)]});
            // With the loop's own step, a run in columns 5 to 7 resumes at 8.
            c += length - 1;
        }
    }
    return runs;
}

}  // namespace screenfiles
