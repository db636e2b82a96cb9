// The design state that undo keeps: taken whole, or kept in step with the screen, the
// Canvas and the editor a row at a time.
#pragma once

#include <cstdint>

#include "painter/editor_state.h"
#include "screen/canvas.h"

namespace painter {

// A set of plane rows: bit r for row r.
using RowSet = std::uint32_t;
static_assert(screen::kPlaneRows <= 32);
inline constexpr RowSet kEveryRow = (RowSet{1} << screen::kPlaneRows) - 1;

// The state as it stands, read whole.
DesignState design_state(const EditorState& st, const screen::Canvas& canvas);

// kept becomes the state as it stands: whole when it was never taken, else the rows
// given, the rows of the screen changed since it was read, and the cursor and
// bookkeeping.
void keep_state(KeptState& kept, const EditorState& st, const screen::Canvas& canvas, RowSet rows);

// Video memory changed since kept's shown rows were read.
bool screen_changed_since(const KeptState& kept);

// The rows among `rows` in which the Canvas differs from kept's.
RowSet canvas_rows_changed(const KeptState& kept, const screen::Canvas& canvas, RowSet rows);

}  // namespace painter
