#include "painter/mouse_editing.h"

#include "painter/editing.h"
#include "painter/undo.h"

namespace painter {

namespace {

// To the target along the cursor's row first, then down or up its column: the path of
// a jump that the terminal reported in one move.
void draw_to(EditorState& st, screen::Canvas& cv, screen::Position to) {
    // Each cell step is one drawing move, and so one step to undo, as an arrow's is.
    const auto step = [&](std::int16_t d) {
        start_step(st, cv);
        drawing_move(st, cv, d);
        record_step(st, cv, StepKind::edit);
    };
    while (st.cursor_col != to.col) step(st.cursor_col < to.col ? dir::kRight : dir::kLeft);
    while (st.cursor_row != to.row) step(st.cursor_row < to.row ? dir::kDown : dir::kUp);
}

}  // namespace

void handle_mouse(EditorState& st, screen::Canvas& cv, EditorMouse& mouse, const pc::MouseEvent& e) {
    if (e.button != pc::MouseButton::left) return;
    if (e.action == pc::MouseAction::release) {
        mouse.dragging = false;
        return;
    }
    // The status line is no place for the cursor.
    if (e.row > screen::kDesignRows) return;
    const screen::Position to{e.row, e.col};
    if (e.action == pc::MouseAction::press) {
        mouse.dragging = true;
        // A jump the keys cannot make: the next line starts afresh, by the mouse or the keys.
        if (to != cursor(st)) st.direction = dir::kNone;
        set_cursor(st, to);
        place_cursor(st);
        return;
    }
    if (!mouse.dragging) return;
    if (st.graph_mode == graph::kOff) {
        set_cursor(st, to);
        place_cursor(st);
        return;
    }
    draw_to(st, cv, to);
}

}  // namespace painter
