// The mouse in the editor's key loop: a left press on rows 1..24 puts the cursor there;
// a move with the left button held then takes the cursor to the pointer one cell at a
// time, each step a drawing move as the arrows make it (and a step to undo), so that
// in a graphics mode a line drawn by the mouse joins as one drawn by the keys. A press
// on the cursor's own cell goes on from the last drawing move, as the arrows would; a
// press elsewhere starts afresh, so that the next line, dragged or drawn by the arrows,
// has as its first cell a straight line along its first step (as after choosing OFF
// and the mode again), not a corner turned from a line far away. With the graphics
// mode OFF the cursor only follows the pointer, and the rectangle from the press to the
// pointer shows as a marked block does: let go on another cell than the press, it is
// the block for the block menu. A middle click on rows 1..24 pastes the painter's
// clipboard there.
#pragma once

#include <optional>

#include "painter/blocks.h"
#include "painter/editor_state.h"
#include "pc/mouse.h"
#include "screen/canvas.h"

namespace painter {

// Whether the left button went down in the key loop itself: a drag that began in a menu
// or a palette draws nothing here.
struct EditorMouse {
    bool dragging = false;
    // With the graphics mode OFF: the block from the press to the pointer, shown since
    // the first move.
    bool marking = false;
    Corner pressed{};
    Corner pointer{};
};

// Two corners of a block that a drag marked.
struct DraggedBlock {
    Corner first;
    Corner second;
};

// The block, when this event let go of a drag that marked one; it no longer shows.
std::optional<DraggedBlock> handle_mouse(EditorState& st, screen::Canvas& canvas, EditorMouse& mouse,
                                         const pc::MouseEvent& e);

// Anything but the mouse ends a drag: a block it showed is taken off the screen.
void end_mouse(EditorState& st, const screen::Canvas& canvas, EditorMouse& mouse);

}  // namespace painter
