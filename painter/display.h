// Keeping the screen and the Canvas in step, and the painter's row 25.
#pragma once

#include <cstdint>
#include <string_view>

#include "painter/editor_state.h"
#include "screen/design_canvas.h"

namespace painter {

// A cell update: the Canvas (both planes) and the screen together.
void update_cell(EditorState& st, screen::DesignCanvas& canvas, int row, int col, std::uint8_t ch, std::uint8_t attr);

// A cell of the Canvas (at index i of its planes) as the redraw pass shows it: its own,
// or its character in the dimming.
pc::Cell shown_cell(const screen::Canvas& canvas, int i, bool dimmed);

// The row of the mask holds a set flag: a cell of it shows the dimming.
bool row_dimmed(const screen::CellMask& dimmed, int row);

// The whole visible screen read back into the Canvas. A cell that still shows the
// dimming of the last redraw pass keeps its own Attribute: the dimming is a display
// of the region, not a colour of the design.
void capture_design(EditorState& st, screen::DesignCanvas& canvas);

// The cells that show the dimming get their own colours back on the screen, so that
// what is drawn over them next (a design read again) is taken as drawn.
void undim(EditorState& st, const screen::Canvas& canvas);

// redraw_canvas of the Canvas; the dimming is then gone from the screen.
void redraw_design(EditorState& st, const screen::Canvas& canvas);

// Every cell of rows 1..24 outside the rectangle shown as its Canvas character in 7Fh.
int dim_outside_region(EditorState& st, int first_row, int last_row, int first_col, int last_col,
                       const screen::Plane& chars);

// The texts shown after GRAPH: (7 characters) and COLOR: (3).
std::string_view graph_text(std::int16_t graph_mode);
std::string_view colour_text(std::uint8_t colour_on);

// " ESC for MENU, FILE:... GRAPH:... COLOR:... COL a-b ROW c-d" on row 25 from its
// second character, "ON " in the current Attribute. Result 0.
int show_status_line(std::string_view design_name, std::string_view graph_text, std::string_view colour_text,
                     std::uint8_t attribute, int first_col, int last_col, int first_row, int last_row);
// The same for the editor's state; row 25 then shows the status line, without the mark.
int show_status_line(EditorState& st);

// Column 80 of the status line shows "*" while the design has changes its files have not
// taken in, and the status line's own cell otherwise; nothing while row 25 shows
// anything else.
void show_unsaved_mark(EditorState& st, bool unsaved);

}  // namespace painter
