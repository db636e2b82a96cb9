#include "painter/undo.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "painter/display.h"
#include "painter/editing.h"
#include "painter/rescue.h"
#include "painter/undo_state.h"
#include "screen/screen_ops.h"

namespace painter {

namespace {

using screen::at;

bool outside(const screen::Region& r, int row, int col) {
    return row < r.first_row || row > r.last_row || col < r.first_col || col > r.last_col;
}

pc::Cell read_cell(int row, int col) {
    return screen::screen_read_cell(static_cast<std::int16_t>(row), static_cast<std::int16_t>(col));
}

// The cells of a state as they showed, while the region is the same; under another
// region, as the redraw pass shows them. Row 25 keeps the status line, which shows
// only settings.
void show(const DesignState& s, EditorState& st) {
    const bool same_region = s.region == st.region;
    auto otherwise = s.shown_otherwise.begin();
    for (int r = 1; r <= screen::kDesignRows; ++r) {
        for (int c = 1; c <= pc::kCols; ++c) {
            const int i = at(r, c);
            const bool dim = outside(st.region, r, c) && (!same_region || s.dimmed[static_cast<std::size_t>(i)]);
            pc::Cell cell = shown_cell(s.canvas, i, dim);
            if (same_region && otherwise != s.shown_otherwise.end() && otherwise->index == i) cell = (otherwise++)->cell;
            if (read_cell(r, c) != cell)
                screen::screen_put_cell(static_cast<std::int16_t>(r), static_cast<std::int16_t>(c), cell.ch, cell.attr);
            st.dimmed[i] = dim;
        }
    }
}

void restore(const DesignState& s, EditorState& st, screen::DesignCanvas& cv) {
    show(s, st);
    cv.write_whole([&](screen::Canvas& planes) { planes = s.canvas; });
    set_cursor(st, s.cursor);
    st.previous_graph_mode = s.previous_graph_mode;
    st.direction = s.direction;
    st.fields = s.fields;
    place_cursor(st);
}

// Undo, or redo: the state the ring gives for the present one is put back.
bool step_over(EditorState& st, screen::DesignCanvas& cv, bool redo) {
    StepRing& steps = st.history.steps;
    if ((redo ? steps.redoable() : steps.undoable()) == 0) return false;
    DesignState s = design_state(st, cv);
    if (redo) steps.redo(s);
    else steps.undo(s);
    restore(s, st, cv);
    st.history.now.taken = false;
    return true;
}

#if defined(TP_CHECK_UNDO)
// Test builds: the state kept a row at a time is the state read whole, before every key.
void check_kept(const EditorState& st, const screen::Canvas& cv) {
    if (rescue_due() != rescue_due_read_whole()) {
        std::fputs("painter: the rows kept as unsaved are not those that differ from the files\n", stderr);
        std::abort();
    }
    if (st.history.now.state == design_state(st, cv)) return;
    std::fputs("painter: undo's kept state differs from the design as it stands\n", stderr);
    std::abort();
}
#else
void check_kept(const EditorState&, const screen::Canvas&) {}
#endif

}  // namespace

void start_step(EditorState& st, screen::DesignCanvas& cv) {
    KeptState& now = st.history.now;
    if (now.taken && cv.written().empty() && !screen_changed_since(now)) {
        now.state.cursor = {st.cursor_row, st.cursor_col};
        now.state.previous_graph_mode = st.previous_graph_mode;
        now.state.direction = st.direction;
        now.state.region = st.region;
    } else {
        keep_state(now, st, cv, cv.take_written());
    }
    check_kept(st, cv);
}

void record_step(EditorState& st, screen::DesignCanvas& cv, StepKind kind) {
    KeptState& now = st.history.now;
    const FieldMoves moves = std::exchange(st.field_moves, {});
    const pc::RowSet written = cv.take_written();
    const pc::RowSet looked_at = kind == StepKind::edit ? written : screen::kPlaneRowSet;
    const bool drawn = kind != StepKind::command && (now.state.previous_graph_mode != st.previous_graph_mode ||
                                                     now.state.direction != st.direction);
    if (!drawn && looked_at.empty() && !screen_changed_since(now)) {
        // A cursor move, nearly always.
        now.state.cursor = {st.cursor_row, st.cursor_col};
        return;
    }
    const pc::RowSet changed = canvas_rows_changed(now, cv, looked_at & screen::kDesignRowSet);
    if (!changed.empty()) follow_fields(st.fields, cv, moves);
    // A change of properties is a step; those set aside as gone (which WRITE drops) go
    // along with the change that made them so.
    if (drawn || !changed.empty() || now.state.fields.file != st.fields.file) st.history.steps.push(now.state);
    keep_state(now, st, cv, looked_at);
    // Every change of the design passes here: the rescue copy follows it.
    keep_rescue(st, cv, changed);
}

bool undo_key(EditorState& st, screen::DesignCanvas& cv, pc::Key key) {
    namespace k = pc::key;
    bool done = false;
    if (key == pc::extended_key(k::kAltBackspace) || key == pc::extended_key(k::kAltU))
        done = step_over(st, cv, false);
    else if (key == pc::extended_key(k::kAltY))
        done = step_over(st, cv, true);
    else
        return false;
    if (done) keep_rescue(st, cv, screen::kPlaneRowSet);
    else screen::beep();
    return true;
}

}  // namespace painter
