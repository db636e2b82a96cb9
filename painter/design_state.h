// What an undo step restores, as a plain record.
#pragma once

#include <bitset>
#include <cstdint>
#include <vector>

#include "pc/video.h"
#include "screen/canvas.h"
#include "screen/cursor_step.h"
#include "screenfiles/design_fields.h"

namespace painter {

// A cell of rows 1..24 that shows neither its Canvas cell nor that cell dimmed: what
// was drawn on the screen since the last capture.
struct ShownCell {
    int index = 0;  // at(row, col)
    pc::Cell cell;
    friend bool operator==(const ShownCell&, const ShownCell&) = default;
};

// The Canvas and the properties of its fields, the cells of rows 1..24 as shown (the
// Canvas, dimmed where the mask says, but for the few cells listed), the cursor and the
// line-drawing bookkeeping. The
// region is kept only to tell whether that showing still fits the screen: the region,
// like every setting, is never undone.
struct DesignState {
    screen::Canvas canvas;
    std::bitset<screen::kPlaneRows * screen::kPlaneCols> dimmed;
    std::vector<ShownCell> shown_otherwise;  // by index
    screen::Position cursor;
    std::int16_t previous_graph_mode = 0;
    std::int16_t direction = 0;
    screen::Region region;
    screenfiles::DesignFields fields;
    friend bool operator==(const DesignState&, const DesignState&) = default;
};

// A step costs a Canvas and a little more, so the whole history stays within a few MB.
static_assert(sizeof(DesignState) <= 5 * 1024);

}  // namespace painter
