#include "painter/mouse_editing.h"

#include "painter/editing.h"
#include "painter/paste.h"
#include "painter/undo.h"
#include "screen/screen_ops.h"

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

// The cells of the marked block as they show without it: their own, or dimmed.
void unmark(const EditorState& st, const screen::Canvas& cv, const EditorMouse& mouse) {
    const Rect r = between(mouse.pressed, mouse.pointer);
    for (int row = r.top; row <= r.bottom; ++row)
        for (int c = r.left; c <= r.right; ++c) {
            const int i = screen::at(row, c);
            screen::screen_put_cell(static_cast<std::int16_t>(row), static_cast<std::int16_t>(c), cv.chars[i],
                                    st.dimmed[i] ? screen::kDimAttribute : cv.attrs[i]);
        }
}

}  // namespace

void end_mouse(EditorState& st, const screen::Canvas& cv, EditorMouse& mouse) {
    if (mouse.marking) unmark(st, cv, mouse);
    mouse = {};
}

std::optional<DraggedBlock> handle_mouse(EditorState& st, screen::Canvas& cv, EditorMouse& mouse,
                                         const pc::MouseEvent& e) {
    const bool on_design = e.row <= screen::kDesignRows;
    if (e.is(pc::MouseAction::press, pc::MouseButton::middle) && on_design) {
        start_step(st, cv);
        paste_clipboard(st, cv, {e.row, e.col});
        record_step(st, cv, StepKind::edit);
        return std::nullopt;
    }
    if (e.button != pc::MouseButton::left) return std::nullopt;
    if (e.action == pc::MouseAction::release) {
        const EditorMouse was = mouse;
        end_mouse(st, cv, mouse);
        if (was.marking && was.pointer != was.pressed) return DraggedBlock{was.pressed, was.pointer};
        return std::nullopt;
    }
    // The status line is no place for the cursor.
    if (!on_design) return std::nullopt;
    const screen::Position to{e.row, e.col};
    if (e.action == pc::MouseAction::press) {
        end_mouse(st, cv, mouse);
        mouse.dragging = true;
        // A jump the keys cannot make: the next line starts afresh, by the mouse or the keys.
        if (to != cursor(st)) st.direction = dir::kNone;
        mouse.pressed = to;
        set_cursor(st, to);
        place_cursor(st);
        return std::nullopt;
    }
    if (!mouse.dragging) return std::nullopt;
    if (st.graph_mode == graph::kOff) {
        if (mouse.marking) unmark(st, cv, mouse);
        mouse.marking = true;
        mouse.pointer = to;
        preview_block(mouse.pressed, to, cv, st.attribute, to);
        set_cursor(st, to);
        place_cursor(st);
        return std::nullopt;
    }
    draw_to(st, cv, to);
    return std::nullopt;
}

}  // namespace painter
