// The editor's undo history as plain records: each step is kept as the design state
// before it (or, once undone, after it).
#pragma once

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "painter/step_room.h"
#include "pc/video.h"
#include "screen/canvas.h"
#include "screen/cursor_step.h"

namespace painter {

// A cell of rows 1..24 that shows neither its Canvas cell nor that cell dimmed: what
// was drawn on the screen since the last capture.
struct ShownCell {
    int index = 0;  // at(row, col)
    pc::Cell cell;
    friend bool operator==(const ShownCell&, const ShownCell&) = default;
};

// What a step restores: the Canvas, the cells of rows 1..24 as shown (the Canvas,
// dimmed where the mask says, but for the few cells listed), the cursor and the
// line-drawing bookkeeping. The region is kept only to tell whether that showing still
// fits the screen: the region, like every setting, is never undone.
struct DesignState {
    screen::Canvas canvas;
    std::bitset<screen::kPlaneRows * screen::kPlaneCols> dimmed;
    std::vector<ShownCell> shown_otherwise;  // by index
    screen::Position cursor;
    std::int16_t previous_graph_mode = 0;
    std::int16_t direction = 0;
    screen::Region region;
    friend bool operator==(const DesignState&, const DesignState&) = default;
};

// The design state of the moment, taken whole once and then kept in step a row at a
// time: after each key only the rows that changed are read again.
struct KeptState {
    DesignState state;
    std::uint64_t read_at = 0;                           // the damage clock when the shown rows were read
    std::array<bool, screen::kPlaneRows> row_dimmed{};  // the row of state.dimmed holds a set flag
    bool taken = false;
};

// The newest step last in each; the oldest steps go first beyond the depth.
using Steps = std::deque<DesignState, StepAllocator<DesignState>>;
struct UndoHistory {
    Steps undo;
    Steps redo;
    KeptState now;
};

inline constexpr std::size_t kUndoDepth = 1000;

// A step costs a Canvas and a little more, so the whole history stays within a few MB.
static_assert(sizeof(DesignState) <= 5 * 1024);

}  // namespace painter
