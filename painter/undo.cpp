#include "painter/undo.h"

#include <algorithm>
#include <utility>

#include "painter/editing.h"
#include "screen/screen_ops.h"

namespace painter {

namespace {

using screen::at;

bool same_design(const screen::Canvas& a, const screen::Canvas& b) {
    // Rows 1..24 with their margins, which no key writes.
    const auto same = [](const screen::Plane& x, const screen::Plane& y) {
        return std::equal(x.begin() + at(1, 0), x.begin() + at(screen::kStatusRow, 0), y.begin() + at(1, 0));
    };
    return same(a.chars, b.chars) && same(a.attrs, b.attrs);
}

bool outside(const screen::Region& r, int row, int col) {
    return row < r.first_row || row > r.last_row || col < r.first_col || col > r.last_col;
}

// A restored cell shows the dimming it showed when its state was taken, as long as the
// region is the same; under another region it shows what the redraw pass lays.
bool shows_dimmed(const DesignState& s, const screen::Region& region, int row, int col) {
    return outside(region, row, col) && (s.region != region || s.dimmed[static_cast<std::size_t>(at(row, col))]);
}

// Rows 1..24 are rewritten where they change; row 25 keeps the status line, which
// shows only settings.
void restore(const DesignState& s, EditorState& st, screen::Canvas& cv) {
    for (int r = 1; r <= screen::kDesignRows; ++r) {
        for (int c = 1; c <= pc::kCols; ++c) {
            const int i = at(r, c);
            const bool dim = shows_dimmed(s, st.region, r, c);
            const pc::Cell shown{s.canvas.chars[i], dim ? screen::kDimAttribute : s.canvas.attrs[i]};
            const auto row = static_cast<std::int16_t>(r);
            const auto col = static_cast<std::int16_t>(c);
            if (screen::screen_read_cell(row, col) != shown) screen::screen_put_cell(row, col, shown.ch, shown.attr);
            st.dimmed[i] = dim;
        }
    }
    cv = s.canvas;
    set_cursor(st, s.cursor);
    st.previous_graph_mode = s.previous_graph_mode;
    st.direction = s.direction;
    place_cursor(st);
}

// Puts the newest state of `from` back and keeps the present one on `to`.
bool step_over(std::deque<DesignState>& from, std::deque<DesignState>& to, EditorState& st, screen::Canvas& cv) {
    if (from.empty()) return false;
    to.push_back(design_state(st, cv));
    restore(from.back(), st, cv);
    from.pop_back();
    return true;
}

}  // namespace

DesignState design_state(const EditorState& st, const screen::Canvas& cv) {
    DesignState s;
    s.canvas = cv;
    for (std::size_t i = 0; i < st.dimmed.size(); ++i) s.dimmed[i] = st.dimmed[i];
    s.cursor = cursor(st);
    s.previous_graph_mode = st.previous_graph_mode;
    s.direction = st.direction;
    s.region = st.region;
    return s;
}

void record_step(EditorState& st, const screen::Canvas& cv, DesignState before, StepKind kind) {
    const bool drawn = kind == StepKind::edit &&
                       (before.previous_graph_mode != st.previous_graph_mode || before.direction != st.direction);
    if (!drawn && same_design(before.canvas, cv)) return;
    UndoHistory& h = st.history;
    h.redo.clear();
    h.undo.push_back(std::move(before));
    if (h.undo.size() > kUndoDepth) h.undo.pop_front();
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
    if (!done) screen::beep();
    return true;
}

}  // namespace painter
