/*
 * Records steps around keys and puts recorded states back. start_step brings the kept state up to
 * date before a key, and record_step compares the Canvas with it afterwards, pushing it as a step
 * if the design changed; undo_key exchanges the present state for a recorded one. They share
 * st.history, and the two recording functions also share st.canvas_rows_written, the rows written
 * since the last look, which is zero again when either returns.
 */
#include "painter/undo.h"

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

pc::Cell canvas_cell(const screen::Canvas& cv, int i, bool dimmed) {
    return {cv.chars[i], dimmed ? screen::kDimAttribute : cv.attrs[i]};
}

pc::Cell read_cell(int row, int col) {
    return screen::screen_read_cell(static_cast<std::int16_t>(row), static_cast<std::int16_t>(col));
}

// The cells of a state as they showed, while the region is the same; under another
// region, as the redraw pass shows them. Row 25 keeps the status line, which shows
// only settings.
void show(const DesignState& s, EditorState& st) {
    const bool same_region = s.region == st.region;
    // The list runs in ascending cell index, as this loop does, so one iterator passes over it
    // once without searching.
    auto otherwise = s.shown_otherwise.begin();
    for (int r = 1; r <= screen::kDesignRows; ++r) {
        for (int c = 1; c <= pc::kCols; ++c) {
            const int i = at(r, c);
            // Under another region the recorded flags no longer apply, and everything outside the
            // present region is dimmed.
            const bool dim = outside(st.region, r, c) && (!same_region || s.dimmed[static_cast<std::size_t>(i)]);
            pc::Cell cell = canvas_cell(s.canvas, i, dim);
            if (same_region && otherwise != s.shown_otherwise.end() && otherwise->index == i) cell = (otherwise++)->cell;
            if (read_cell(r, c) != cell)
                screen::screen_put_cell(static_cast<std::int16_t>(r), static_cast<std::int16_t>(c), cell.ch, cell.attr);
            st.dimmed[i] = dim;
        }
    }
}

void restore(const DesignState& s, EditorState& st, screen::Canvas& cv) {
    show(s, st);
    cv = s.canvas;
    set_cursor(st, s.cursor);
    st.previous_graph_mode = s.previous_graph_mode;
    st.direction = s.direction;
    place_cursor(st);
}

// Puts the newest state of `from` back and keeps the present one on `to`.
bool step_over(Steps& from, Steps& to, EditorState& st, screen::Canvas& cv) {
    if (from.empty()) return false;
    // The present state must be saved first, since restore overwrites the Canvas and settings it
    // is read from.
    to.push_back(design_state(st, cv));
    restore(from.back(), st, cv);
    from.pop_back();
    // The kept state still describes the design before the undo or redo; clearing taken makes the
    // next keep_state read everything anew.
    st.history.now.taken = false;
    return true;
}

}  // namespace

void start_step(EditorState& st, const screen::Canvas& cv) {
    KeptState& now = st.history.now;
    // With nothing written to the Canvas or the screen since the last look, copying the settings
    // is enough.
    if (now.taken && st.canvas_rows_written == 0 && !screen_changed_since(now)) {
        now.state.cursor = {st.cursor_row, st.cursor_col};
        now.state.previous_graph_mode = st.previous_graph_mode;
        now.state.direction = st.direction;
        now.state.region = st.region;
        return;
    }
    keep_state(now, st, cv, st.canvas_rows_written);
    st.canvas_rows_written = 0;
}

void record_step(EditorState& st, const screen::Canvas& cv, StepKind kind) {
    KeptState& now = st.history.now;
    const RowSet design_rows = kEveryRow & ~RowSet{1} & ~(RowSet{1} << screen::kStatusRow);
    // An edit names its rows through canvas_rows_written; a command or capture may have changed
    // others, so all are compared.
    const RowSet looked_at = kind == StepKind::edit ? st.canvas_rows_written : kEveryRow;
    st.canvas_rows_written = 0;
    const bool drawn = kind != StepKind::command && (now.state.previous_graph_mode != st.previous_graph_mode ||
                                                     now.state.direction != st.direction);
    if (!drawn && looked_at == 0 && !screen_changed_since(now)) {
        // A cursor move, nearly always.
        now.state.cursor = {st.cursor_row, st.cursor_col};
        return;
    }
    // This must come before keep_state, which overwrites the old rows; until then now.state is
    // still the state before the key.
    const RowSet changed = canvas_rows_changed(now, cv, looked_at & design_rows);
    if (drawn || changed != 0) {
        UndoHistory& h = st.history;
        h.redo.clear();
        h.undo.push_back(now.state);
        if (h.undo.size() > kUndoDepth) h.undo.pop_front();
    }
    keep_state(now, st, cv, looked_at);
    // Every change of the design passes here: the rescue copy follows it.
    keep_rescue(st, cv, changed);
}

bool undo_key(EditorState& st, screen::Canvas& cv, pc::Key key) {
    namespace k = pc::key;
    UndoHistory& h = st.history;
    bool done = false;
    if (key == pc::extended_key(k::kAltBackspace) || key == pc::extended_key(k::kAltU))
        done = step_over(h.undo, h.redo, st, cv);
    else if (key == pc::extended_key(k::kAltY))
        done = step_over(h.redo, h.undo, st, cv);
    else
        return false;
    if (done) keep_rescue(st, cv, kEveryRow);
    else screen::beep();
    // True even after the bell, because the key was an undo key and is used up.
    return true;
}

}  // namespace painter
