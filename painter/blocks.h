// Marked blocks: a rectangle marked by two corners, coloured with the current
// Attribute or made the working region.
#pragma once

#include <cstdint>
#include <optional>

#include "painter/editor_state.h"
#include "screen/canvas.h"
#include "screen/cursor_step.h"

namespace painter {

using Corner = screen::Position;

// The rectangle between two corners, 1-based and inclusive.
struct Rect {
    int top, bottom, left, right;
    int rows() const { return bottom - top + 1; }
    int cols() const { return right - left + 1; }
};
Rect between(Corner a, Corner b);

// Moves the cursor until Enter (0) or Esc (-1); it stays where the user stopped. A left
// press on rows 1..24 puts it there and ends as Enter, with *pressed set: the button is
// still down. A right click ends as Esc.
int pick_position(std::int16_t& row, std::int16_t& col, bool* pressed = nullptr);

using Preview = int (*)(Corner first, Corner second, const screen::Canvas& canvas, std::uint8_t attribute,
                        Corner previous);

// Moves the second corner, showing the rectangle after every step, until Enter (0),
// Esc or the extended code 27 (-1). With the mouse: a left press or a move with the
// left button held moves it to the pointer, and the release ends as Enter, except the
// release of the press that marked the first corner (`button_down`) where the pointer
// has not moved since: that was a click, and a second click marks the second corner.
// A right click ends as Esc.
int pick_second_corner(Corner& second, std::uint8_t attribute, const screen::Canvas& canvas, Corner first,
                       Preview preview, bool button_down = false);

// The rectangle in the cells' own colours; what it gave up dimmed.
int preview_region(Corner first, Corner second, const screen::Canvas& canvas, std::uint8_t attribute,
                   Corner previous);
// The rectangle in the given Attribute; what it gave up in its own colours.
int preview_block(Corner first, Corner second, const screen::Canvas& canvas, std::uint8_t attribute,
                  Corner previous);

// Main-menu choices 3 and 5; the caller runs the redraw pass afterwards.
void block_command(EditorState& st, screen::Canvas& canvas);

// The two steps of block_command. The corners: the first on the editor's cursor, the
// second with the rectangle shown in the current Attribute; the second corner, with the
// rectangle still shown, or nullopt after Esc (the redraw pass then puts the screen
// back). Then the rectangle as shown taken into the Canvas, the cursor on the second
// corner.
std::optional<Corner> mark_block(EditorState& st, screen::Canvas& canvas);
void colour_marked_block(EditorState& st, screen::Canvas& canvas, Corner second);
void region_command(EditorState& st, screen::Canvas& canvas);

}  // namespace painter
