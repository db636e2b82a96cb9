/*
 * Keeps three things in agreement: the Canvas, what the screen shows, and st.dimmed, the mask of
 * cells shown in the dimming instead of their own colours. dim_outside_region sets flags; a cell
 * update, undim, a redraw and a capture that finds something new clear them. The mask is what lets
 * capture_design read the screen back without taking the dimming for a colour of the design. The
 * rest builds the status line on row 25 and remembers in the editor's state what the unsaved mark
 * needs to come and go without a full rewrite.
 */
#include "painter/display.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "screen/screen_ops.h"

namespace painter {

using screen::at;

void update_cell(EditorState& st, screen::DesignCanvas& canvas, int row, int col, std::uint8_t ch, std::uint8_t attr) {
    canvas.set(row, col, {ch, attr});
    screen::screen_put_cell(static_cast<std::int16_t>(row), static_cast<std::int16_t>(col), ch, attr);
    // The cell now shows its own colours; a flag left set would make the next capture treat it as
    // dimmed.
    st.dimmed[at(row, col)] = false;
}

pc::Cell shown_cell(const screen::Canvas& canvas, int i, bool dimmed) {
    return {canvas.chars[i], dimmed ? screen::kDimAttribute : canvas.attrs[i]};
}

bool row_dimmed(const screen::CellMask& dimmed, int row) {
    static constexpr std::array<bool, pc::kCols> kNone{};
    // The flags of a row lie side by side from column 1, so one comparison with a row of false
    // answers for all its columns.
    return std::memcmp(&dimmed[at(row, 1)], kNone.data(), sizeof kNone) != 0;
}

namespace {

bool any_dimmed(const EditorState& st) {
    for (int r = 1; r <= pc::kRows; ++r)
        if (row_dimmed(st.dimmed, r)) return true;
    return false;
}

}  // namespace

void capture_design(EditorState& st, screen::DesignCanvas& design) {
    const bool dimming = any_dimmed(st);
    design.write_whole([&](screen::Canvas& canvas) {
        // With no cell dimmed, the screen can be taken as it is, and the copies of both planes are
        // spared.
        if (!dimming) {
            screen::capture_screen(canvas.chars, canvas.attrs);
            return;
        }
        // The capture overwrites both planes, so the old ones are kept to compare with and to take
        // Attributes from.
        const screen::Plane kept_attrs = canvas.attrs;
        const screen::Plane kept_chars = canvas.chars;
        screen::capture_screen(canvas.chars, canvas.attrs);
        for (int r = 1; r <= pc::kRows; ++r) {
            if (!row_dimmed(st.dimmed, r)) continue;
            for (int c = 1; c <= pc::kCols; ++c) {
                const int i = at(r, c);
                if (!st.dimmed[i]) continue;
                // A dimmed cell counts as untouched if it has its old character in the dimming. An
                // A held in 1Eh and still shown as A in the dimming gets 1Eh back and stays
                // flagged; a B found there is new, so it is taken with the Attribute shown.
                if (canvas.chars[i] == kept_chars[i] && canvas.attrs[i] == screen::kDimAttribute)
                    canvas.attrs[i] = kept_attrs[i];
                else
                    st.dimmed[i] = false;  // something else was drawn there since
            }
        }
    });
}

void undim(EditorState& st, const screen::Canvas& canvas) {
    for (int r = 1; r <= pc::kRows; ++r) {
        if (!row_dimmed(st.dimmed, r)) continue;
        // Each stretch of dimmed cells at once.
        for (int c = 1; c <= pc::kCols;) {
            if (!st.dimmed[at(r, c)]) {
                ++c;
                continue;
            }
            // The flags are cleared while the end of the stretch is sought, and c stops one past
            // it. For dimmed columns 10..20, first is 10 and c ends at 21, so 10..20 are written.
            const int first = c;
            while (c <= pc::kCols && st.dimmed[at(r, c)]) st.dimmed[at(r, c++)] = false;
            screen::put_plane_row(r, first, c - 1, canvas.chars, canvas.attrs);
        }
    }
}

void redraw_design(EditorState& st, const screen::Canvas& canvas) {
    screen::redraw_canvas(canvas.chars, canvas.attrs);
    // The flags go together with the redraw, for the screen now shows the Canvas's own colours.
    st.dimmed.fill(false);
}

int dim_outside_region(EditorState& st, int first_row, int last_row, int first_col, int last_col,
                       const screen::Plane& chars) {
    // Flags are only set here, never cleared: cells inside the rectangle that were dimmed before
    // stay so unless a redraw came first.
    const auto dim = [&](int r, int from, int to) {
        if (from > to) return;
        screen::put_plane_row(r, from, to, chars, screen::kDimAttribute);
        std::fill(st.dimmed.begin() + at(r, from), st.dimmed.begin() + at(r, to) + 1, true);
    };
    for (int r = 1; r <= screen::kDesignRows; ++r) {
        // A rectangle with its columns the wrong way round holds no cell, so the whole row is
        // dimmed; with its rows the wrong way round, every row passes one of the first two tests.
        if (r < first_row || r > last_row || first_col > last_col) {
            dim(r, 1, pc::kCols);
        } else {
            // The limits keep both stretches inside the row. Columns 10..70 dim 1..9 and 71..80; a
            // rectangle from column 1 gives 1..0, which dim skips.
            dim(r, 1, std::min(first_col - 1, pc::kCols));
            dim(r, std::max(last_col + 1, 1), pc::kCols);
        }
    }
    return 0;
}

std::string_view graph_text(std::int16_t graph_mode) {
    static constexpr std::string_view kTexts[] = {"SINGLE ", "DOUBLE ", "BOLD   ", "SOLID  ", "SHADEL ",
                                                  "SHADEM ", "SHADEH ", "ARROWS ", "POINTER"};
    // The mode is itself the index, so the texts must stay in the order of the modes. A mode
    // outside the range, off included, gets the last text.
    if (graph_mode >= graph::kSingle && graph_mode <= graph::kPointer) return kTexts[graph_mode];
    return "OFF    ";
}

std::string_view colour_text(std::uint8_t colour_on) { return colour_on ? "ON " : "OFF"; }

namespace {

using StatusCells = std::array<std::uint8_t, pc::kRowBytes>;

// The status line's cells; `used`, the last column its text takes.
StatusCells status_cells(std::string_view design_name, std::string_view graph_text, std::string_view colour_text,
                         std::uint8_t attribute, int first_col, int last_col, int first_row, int last_row,
                         std::size_t& used) {
    std::string text = " ESC for MENU, FILE:";
    text += design_name;
    text += " GRAPH:";
    text += graph_text;
    text += " COLOR:";
    text += colour_text;
    text += " COL " + std::to_string(first_col) + "-" + std::to_string(last_col);
    text += " ROW " + std::to_string(first_row) + "-" + std::to_string(last_row);
    const auto p = text.find("COLOR:ON");
    // Column c shows text[c]: the text's first blank is left out.
    StatusCells cells;
    for (std::size_t c = 1; c <= pc::kCols; ++c) {
        // The three columns after COLOR: take the current Attribute. If the text is found at 40,
        // they are columns 46..48; if it is not found, no cell does.
        const bool on_cell = p != std::string::npos && c >= p + 6 && c <= p + 8;
        // Text beyond column 80 is cut off, and a shorter text is filled up with blanks, which
        // clears what row 25 held before.
        cells[2 * (c - 1)] = c < text.size() ? static_cast<std::uint8_t>(text[c]) : ' ';
        cells[2 * (c - 1) + 1] = on_cell && c < text.size() ? attribute : screen::kMessageAttribute;
    }
    used = text.size() - 1;
    return cells;
}

}  // namespace

int show_status_line(std::string_view design_name, std::string_view graph_text, std::string_view colour_text,
                     std::uint8_t attribute, int first_col, int last_col, int first_row, int last_row) {
    std::size_t used = 0;
    screen::screen_put_cells(screen::kStatusRow, 1,
                             status_cells(design_name, graph_text, colour_text, attribute, first_col, last_col,
                                          first_row, last_row, used));
    return 0;
}

int show_status_line(EditorState& st) {
    std::size_t used = 0;
    StatusCells cells = status_cells(st.design_name, graph_text(st.graph_mode), colour_text(st.colour_on),
                                     st.attribute, st.region.first_col, st.region.last_col, st.region.first_row,
                                     st.region.last_row, used);
    // The field under the cursor in the free columns at the right, ending at column
    // 78, a blank apart from the text before it; column 80 is the unsaved mark's.
    constexpr std::size_t kLabelEnd = 78;
    // The label needs at least one column after the blank. With used at 60 it has room for 17
    // characters, columns 62..78; a status text reaching past column 76 leaves no label.
    if (used + 2 <= kLabelEnd) {
        const std::string label = label_text(st.field_label, kLabelEnd - used - 1);
        for (std::size_t i = 0, c = kLabelEnd - label.size() + 1; i < label.size(); ++i, ++c)
            cells[2 * (c - 1)] = static_cast<std::uint8_t>(label[i]);
    }
    screen::screen_put_cells(screen::kStatusRow, 1, cells);
    st.row25 = Row25::status;
    st.unsaved_shown = false;
    // The character under the mark is kept so that show_unsaved_mark can put it back.
    st.status_end = cells[2 * (pc::kCols - 1)];
    return 0;
}

void show_unsaved_mark(EditorState& st, bool unsaved) {
    static constexpr std::uint8_t kMark = '*';
    // Writing the mark over a prompt or message on row 25 would damage it, and a mark already in
    // the wanted state needs no write.
    if (st.row25 != Row25::status || st.unsaved_shown == unsaved) return;
    screen::screen_put_cell(screen::kStatusRow, pc::kCols, unsaved ? kMark : st.status_end, screen::kMessageAttribute);
    st.unsaved_shown = unsaved;
}

}  // namespace painter
