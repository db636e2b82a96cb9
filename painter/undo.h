// Undo and redo in the editor loop. Around each key the loop brings the design state
// up to date, runs the key, and records a step when the key changed the design; the
// undo keys put a recorded state back on the screen and into the Canvas.
#pragma once

#include "painter/editor_state.h"
#include "pc/key_codes.h"
#include "screen/canvas.h"

namespace painter {

// What besides the design's cells makes a key a step, and where it may change them.
enum class StepKind {
    command,  // a menu command: the settings it changes are no step; it may change anything
    edit,     // an editing key: a change of the line-drawing bookkeeping is one too; it changes the
              // Canvas only through update_cell
    capture,  // Enter: an editing key that takes in the whole screen
};

// The state before a key: the history's kept state, brought up to date.
void start_step(EditorState& st, const screen::Canvas& canvas);

// Keeps the state before as a step when the key or command since changed the cells of
// rows 1..24 of the Canvas (or, but for a command, the bookkeeping), then brings the
// kept state up to date again. A new step ends the redo. The rescue copy
// (painter/rescue.h) takes the rows the key changed.
void record_step(EditorState& st, const screen::Canvas& canvas, StepKind kind);

// Alt-Backspace and Alt-U undo the last step, Alt-Y does the last undone step again;
// the bell when there is none. False for any other key.
bool undo_key(EditorState& st, screen::Canvas& canvas, pc::Key key);

}  // namespace painter
