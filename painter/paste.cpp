/*
 * Writes terminal text or the clipboard block into the design, each cell through update_cell.
 * Terminal text is first laid out by place_paste, which changes nothing, and then written.
 * Clipboard cells go straight in, and their fields wait in st.field_moves until record_step takes
 * them.
 */
#include "painter/paste.h"

#include "painter/display.h"
#include "painter/editing.h"
#include "screen/screen_ops.h"

namespace painter {

using screen::at;

namespace {

constexpr int kTabStop = 8;

// Moves on even from a stop: columns 1 to 8 give 9, column 9 gives 17. From 73 on it gives 81,
// past the edge, so the rest of the line is dropped.
std::int16_t next_tab_column(int col) { return static_cast<std::int16_t>((col - 1) / kTabStop * kTabStop + kTabStop + 1); }

}  // namespace

PlacedPaste place_paste(const pc::Paste& paste, screen::Position start) {
    PlacedPaste placed;
    int row = start.row;
    for (const pc::PasteLine& line : paste.lines) {
        if (row > screen::kDesignRows) break;
        int col = start.col;
        for (const pc::PasteItem& item : line) {
            if (col > pc::kCols) break;
            if (item.tab) {
                col = next_tab_column(col);
                continue;
            }
            const screen::Position p{static_cast<std::int16_t>(row), static_cast<std::int16_t>(col)};
            placed.cells.push_back({p, item.ch});
            placed.last = p;
            ++col;
        }
        ++row;
    }
    return placed;
}

void paste_text(EditorState& st, screen::DesignCanvas& cv, const pc::Paste& paste) {
    const PlacedPaste placed = place_paste(paste, cursor(st));
    for (const PastedCell& c : placed.cells) {
        const int i = at(c.at.row, c.at.col);
        // With colour off, the cell keeps the Attribute it already has.
        update_cell(st, cv, c.at.row, c.at.col, c.ch, st.colour_on ? st.attribute : cv.attrs[i]);
    }
    // Text of tabs and empty lines alone writes no cell, so the cursor stays.
    if (!placed.last) return;
    set_cursor(st, screen::step(*placed.last, screen::Step::right, screen::kDesignGrid));
    place_cursor(st);
}

void paste_clipboard(EditorState& st, screen::DesignCanvas& cv, screen::Position to) {
    const Clipboard& clip = st.clipboard;
    if (clip.empty()) {
        screen::beep();
        return;
    }
    for (int r = 0; r < clip.rows && to.row + r <= screen::kDesignRows; ++r)
        for (int c = 0; c < clip.cols && to.col + c <= pc::kCols; ++c) {
            const pc::Cell cell = clip.cell(r, c);
            update_cell(st, cv, to.row + r, to.col + c, cell.ch, cell.attr);
        }
    // Field positions are offsets from the block's top-left cell.
    for (const screenfiles::FieldEntry& f : clip.fields)
        st.field_moves.arrived.push_back({to.row + f.row, to.col + f.column, f.length, f.props});
}

}  // namespace painter
