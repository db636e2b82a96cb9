// The editor's undo history: each step is kept as the design state before it (or, once
// undone, after it).
#pragma once

#include <array>
#include <cstdint>

#include "painter/design_state.h"
#include "painter/step_ring.h"
#include "screen/canvas.h"

namespace painter {

// The design state of the moment, taken whole once and then kept in step a row at a
// time: after each key only the rows that changed are read again.
struct KeptState {
    DesignState state;
    std::uint64_t read_at = 0;                           // the damage clock when the shown rows were read
    std::array<bool, screen::kPlaneRows> row_dimmed{};  // the row of state.dimmed holds a set flag
    bool taken = false;
};

struct UndoHistory {
    StepRing steps;
    KeptState now;
};

}  // namespace painter
