// The editing keys of the key loop: cursor moves, drawing moves, typing, and the moves
// of cells and whole rows.
#pragma once

#include <cstdint>

#include "painter/editor_state.h"
#include "pc/key_codes.h"
#include "screen/design_canvas.h"
#include "screen/cursor_step.h"

namespace painter {

screen::Position cursor(const EditorState& st);
void set_cursor(EditorState& st, screen::Position p);
void place_cursor(const EditorState& st);

// Up, Down, Left, Right with their direction: the leave step, the move, the enter step.
void drawing_move(EditorState& st, screen::DesignCanvas& canvas, std::int16_t direction);

// Tab, Shift-Tab, Home, PgUp and PgDn: moves that never draw. False for any other key.
bool cursor_key(EditorState& st, pc::Key key);

// The colour of a blank that erases: the current Attribute with colour on, else 07h.
std::uint8_t blank_attribute(const EditorState& st);

void type_character(EditorState& st, screen::DesignCanvas& canvas, std::uint8_t ch);
// Backspace: the cursor steps back as Left steps, and that cell becomes a blank.
void erase_before_cursor(EditorState& st, screen::DesignCanvas& canvas);
void insert_blank(EditorState& st, screen::DesignCanvas& canvas);
void delete_at_cursor(EditorState& st, screen::DesignCanvas& canvas);
void erase_to_end(EditorState& st, screen::DesignCanvas& canvas);
void insert_line(EditorState& st, screen::DesignCanvas& canvas);
void repeat_line(EditorState& st, screen::DesignCanvas& canvas);
void delete_line(EditorState& st, screen::DesignCanvas& canvas);
void copy_right(EditorState& st, screen::DesignCanvas& canvas);

}  // namespace painter
