// The design state that undo keeps: taken whole, or kept in step with the screen, the
// Canvas and the editor a row at a time.
#pragma once

#include "painter/editor_state.h"
#include "pc/row_set.h"
#include "screen/canvas.h"

namespace painter {

// The state as it stands, read whole.
DesignState design_state(const EditorState& st, const screen::Canvas& canvas);

// kept becomes the state as it stands: whole when it was never taken, else the rows
// given, the rows of the screen changed since it was read, and the cursor and
// bookkeeping.
void keep_state(KeptState& kept, const EditorState& st, const screen::Canvas& canvas, pc::RowSet rows);

// Video memory changed since kept's shown rows were read.
bool screen_changed_since(const KeptState& kept);

// The rows among `rows` in which the Canvas differs from kept's.
pc::RowSet canvas_rows_changed(const KeptState& kept, const screen::Canvas& canvas, pc::RowSet rows);

}  // namespace painter
