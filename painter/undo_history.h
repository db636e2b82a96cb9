// The editor's undo history as plain records: each step is kept as the design state
// before it (or, once undone, after it).
#pragma once

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <deque>

#include "screen/canvas.h"
#include "screen/cursor_step.h"

namespace painter {

// What a step restores: the Canvas, which of its cells show the dimming, the cursor
// and the line-drawing bookkeeping. The region is kept only to tell whether that
// dimming still fits the screen: the region, like every setting, is never undone.
struct DesignState {
    screen::Canvas canvas;
    std::bitset<screen::kPlaneRows * screen::kPlaneCols> dimmed;
    screen::Position cursor;
    std::int16_t previous_graph_mode = 0;
    std::int16_t direction = 0;
    screen::Region region;
};

// The newest step last in each; the oldest steps go first beyond the depth.
struct UndoHistory {
    std::deque<DesignState> undo;
    std::deque<DesignState> redo;
};

inline constexpr std::size_t kUndoDepth = 1000;

}  // namespace painter
