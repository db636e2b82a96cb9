/*
 * Reads the design state from the Canvas, the editor's state and video memory, and keeps a copy of
 * it current. The first keep_state takes everything through design_state; later ones send only the
 * caller's rows and the design rows damaged since read_at through read_row. Both ways leave
 * shown_otherwise in rising index order, which replacing one row's entries relies on.
 * canvas_rows_changed compares against the copy, so it has to be asked before keep_state brings
 * those rows in step.
 */
#include "painter/undo_state.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "painter/display.h"
#include "painter/editing.h"
#include "pc/machine.h"
#include "screen/design_canvas.h"

namespace painter {

namespace {

using screen::at;

bool same_row(const screen::Plane& a, const screen::Plane& b, int row) {
    return std::memcmp(&a[at(row, 0)], &b[at(row, 0)], screen::kPlaneCols) == 0;
}

void copy_row(screen::Plane& to, const screen::Plane& from, int row) {
    std::memcpy(&to[at(row, 0)], &from[at(row, 0)], screen::kPlaneCols);
}

// With no flag set in the editor's row or the kept one there is nothing to copy. A row whose
// dimming has just gone is still copied once, because its kept mark is set; otherwise its old
// flags would stay.
void read_dimming(KeptState& kept, const screen::CellMask& dimmed, int row) {
    const bool dimming = row_dimmed(dimmed, row);
    if (!dimming && !kept.row_dimmed[static_cast<std::size_t>(row)]) return;
    for (int i = at(row, 0); i < at(row + 1, 0); ++i) kept.state.dimmed[static_cast<std::size_t>(i)] = dimmed[i];
    kept.row_dimmed[static_cast<std::size_t>(row)] = dimming;
}

// The cells of a design row that show neither their Canvas cell nor its dimming, in
// place of those listed for the row before.
void read_shown(DesignState& s, bool dimming, const std::uint8_t* cells, int row) {
    auto& list = s.shown_otherwise;
    const auto by_index = [](const ShownCell& c, int i) { return c.index < i; };
    // The list is sorted by index, so two binary searches bound this row's entries: from at(row,
    // 0) up to, but not including, the next row's first index.
    const auto first = std::lower_bound(list.begin(), list.end(), at(row, 0), by_index);
    const auto last = std::lower_bound(first, list.end(), at(row + 1, 0), by_index);
    // Nearly always the row shows its Canvas cells as they are.
    if (!dimming && screen::row_shows_planes(cells, s.canvas.chars, s.canvas.attrs, row)) {
        list.erase(first, last);
        return;
    }
    std::vector<ShownCell> found;
    for (int c = 1; c <= pc::kCols; ++c) {
        const int i = at(row, c);
        // Columns count from 1 and bytes from 0, two to a cell: column 3 is bytes 4 and 5.
        const pc::Cell shown{cells[2 * (c - 1)], cells[2 * (c - 1) + 1]};
        const bool dim = s.dimmed[static_cast<std::size_t>(i)];
        if (shown != shown_cell(s.canvas, i, dim)) found.push_back({i, shown});
    }
    // erase returns the place where the old entries stood; the new ones, found in column order, go
    // in there, so the list stays sorted.
    list.insert(list.erase(first, last), found.begin(), found.end());
}

// read_shown judges the screen against the kept Canvas and dimming, so both must be copied first.
void read_row(KeptState& kept, const EditorState& st, const screen::Canvas& cv, int row) {
    copy_row(kept.state.canvas.chars, cv.chars, row);
    copy_row(kept.state.canvas.attrs, cv.attrs, row);
    read_dimming(kept, st.dimmed, row);
    if (row >= 1 && row <= screen::kDesignRows)
        read_shown(kept.state, kept.row_dimmed[static_cast<std::size_t>(row)],
                   pc::machine().video().row(row).data(), row);
}

void read_settings(DesignState& s, const EditorState& st) {
    s.cursor = cursor(st);
    s.previous_graph_mode = st.previous_graph_mode;
    s.direction = st.direction;
    s.region = st.region;
    // Nearly always equal, and a copy would allocate.
    if (s.fields != st.fields) s.fields = st.fields;
}

}  // namespace

// The whole state read cell by cell, the way every kept row must agree with.
DesignState design_state(const EditorState& st, const screen::Canvas& cv) {
    DesignState s;
    s.canvas = cv;
    for (int i = 0; i < static_cast<int>(st.dimmed.size()); ++i) s.dimmed[static_cast<std::size_t>(i)] = st.dimmed[i];
    for (int r = 1; r <= screen::kDesignRows; ++r) {
        const auto cells = pc::machine().video().row(r);
        for (int c = 1; c <= pc::kCols; ++c) {
            const int i = at(r, c);
            const pc::Cell shown{cells[2 * (c - 1)], cells[2 * (c - 1) + 1]};
            if (shown != shown_cell(cv, i, st.dimmed[i])) s.shown_otherwise.push_back({i, shown});
        }
    }
    read_settings(s, st);
    return s;
}

void keep_state(KeptState& kept, const EditorState& st, const screen::Canvas& cv, pc::RowSet rows) {
    const pc::TextDamage& damage = pc::machine().video().damage();
    if (!kept.taken) {
        kept.state = design_state(st, cv);
        // These marks must match the flags just taken, as read_dimming skips rows by them.
        for (int r = 0; r < screen::kPlaneRows; ++r) kept.row_dimmed[static_cast<std::size_t>(r)] = row_dimmed(st.dimmed, r);
        rows = {};
    } else {
        rows |= damage.rows_since(kept.read_at) & screen::kDesignRowSet;
    }
    rows.each([&](int r) { read_row(kept, st, cv, r); });
    read_settings(kept.state, st);
    // The next call asks only for damage since this clock, so it is stored once the rows have been
    // read.
    kept.read_at = damage.clock;
    kept.taken = true;
}

bool screen_changed_since(const KeptState& kept) { return pc::machine().video().damage().clock != kept.read_at; }

pc::RowSet canvas_rows_changed(const KeptState& kept, const screen::Canvas& cv, pc::RowSet rows) {
    pc::RowSet changed;
    rows.each([&](int r) {
        if (!(same_row(kept.state.canvas.chars, cv.chars, r) && same_row(kept.state.canvas.attrs, cv.attrs, r))) changed.add(r);
    });
    return changed;
}

}  // namespace painter
