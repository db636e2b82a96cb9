// Undo and redo in the editor loop. Around each key the loop takes the design state,
// runs the key, and records a step when the key changed the design; the undo keys
// put a recorded state back on the screen and into the Canvas.
#pragma once

#include <array>
#include <cstdint>

#include "painter/editor_state.h"
#include "pc/key_codes.h"
#include "screen/canvas.h"

namespace painter {

DesignState design_state(const EditorState& st, const screen::Canvas& canvas);

// The design state before a key, taken as plain copies (the screen among them); made
// into a DesignState only when the key turns out to be a step.
struct StepStart {
    screen::Canvas canvas;
    screen::CellMask dimmed;
    std::array<std::uint8_t, pc::kTextBytes> shown;
    screen::Position cursor;
    std::int16_t previous_graph_mode = 0;
    std::int16_t direction = 0;
    screen::Region region;
};
StepStart start_step(const EditorState& st, const screen::Canvas& canvas);

// What besides the design's cells makes a key a step.
enum class StepKind {
    command,  // a menu command: the settings it changes are no step
    edit,     // an editing key: a change of the line-drawing bookkeeping is one too
};

// Keeps `before` as a step when the key or command since changed the cells of rows
// 1..24 of the Canvas (or, for an edit, the bookkeeping). A new step ends the redo.
void record_step(EditorState& st, const screen::Canvas& canvas, const StepStart& before, StepKind kind);

// Alt-Backspace and Alt-U undo the last step, Alt-Y does the last undone step again;
// the bell when there is none. False for any other key.
bool undo_key(EditorState& st, screen::Canvas& canvas, pc::Key key);

}  // namespace painter
