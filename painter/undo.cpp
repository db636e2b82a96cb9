#include "painter/undo.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "painter/editing.h"
#include "pc/machine.h"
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
    auto otherwise = s.shown_otherwise.begin();
    for (int r = 1; r <= screen::kDesignRows; ++r) {
        for (int c = 1; c <= pc::kCols; ++c) {
            const int i = at(r, c);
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
bool step_over(std::deque<DesignState>& from, std::deque<DesignState>& to, EditorState& st, screen::Canvas& cv) {
    if (from.empty()) return false;
    to.push_back(design_state(st, cv));
    restore(from.back(), st, cv);
    from.pop_back();
    return true;
}

}  // namespace

StepStart start_step(const EditorState& st, const screen::Canvas& cv) {
    StepStart s;
    s.canvas = cv;
    s.dimmed = st.dimmed;
    const auto text = pc::machine().video().text();
    std::copy(text.begin(), text.end(), s.shown.begin());
    s.cursor = cursor(st);
    s.previous_graph_mode = st.previous_graph_mode;
    s.direction = st.direction;
    s.region = st.region;
    return s;
}

namespace {

// The plane row holds a true flag.
bool any_set(const screen::CellMask& mask, int row) {
    static constexpr std::array<bool, screen::kPlaneCols> kNone{};
    return std::memcmp(&mask[at(row, 0)], kNone.data(), sizeof kNone) != 0;
}

bool any_set(const screen::CellMask& mask) {
    static constexpr screen::CellMask kNone{};
    return std::memcmp(mask.data(), kNone.data(), sizeof kNone) != 0;
}

void state_of(const StepStart& start, DesignState& s) {
    s.canvas = start.canvas;
    const bool dimming = any_set(start.dimmed);
    for (int r = 0; r < screen::kPlaneRows && dimming; ++r) {
        if (!any_set(start.dimmed, r)) continue;
        for (int i = at(r, 0); i < at(r + 1, 0); ++i) s.dimmed[static_cast<std::size_t>(i)] = start.dimmed[i];
    }
    for (int r = 1; r <= screen::kDesignRows; ++r) {
        const std::uint8_t* cells = start.shown.data() + pc::cell_offset(r, 1);
        // Nearly always the row shows its Canvas cells as they are.
        if (!(dimming && any_set(start.dimmed, r)) && screen::row_shows_planes(cells, start.canvas.chars, start.canvas.attrs, r))
            continue;
        for (int c = 1; c <= pc::kCols; ++c) {
            const int i = at(r, c);
            const pc::Cell shown{cells[2 * (c - 1)], cells[2 * (c - 1) + 1]};
            if (shown != canvas_cell(start.canvas, i, start.dimmed[i])) s.shown_otherwise.push_back({i, shown});
        }
    }
    s.cursor = start.cursor;
    s.previous_graph_mode = start.previous_graph_mode;
    s.direction = start.direction;
    s.region = start.region;
}

}  // namespace

DesignState design_state(const EditorState& st, const screen::Canvas& cv) {
    DesignState s;
    state_of(start_step(st, cv), s);
    return s;
}

void record_step(EditorState& st, const screen::Canvas& cv, const StepStart& before, StepKind kind) {
    const bool drawn = kind == StepKind::edit &&
                       (before.previous_graph_mode != st.previous_graph_mode || before.direction != st.direction);
    if (!drawn && same_design(before.canvas, cv)) return;
    UndoHistory& h = st.history;
    h.redo.clear();
    state_of(before, h.undo.emplace_back());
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
