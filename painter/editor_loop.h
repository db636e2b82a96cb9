// The editor loop: one key at a time, editing the screen and the Canvas together.
#pragma once

#include <string>

#include "painter/editor_state.h"
#include "painter/mouse_editing.h"
#include "pc/key_codes.h"
#include "pc/keyboard.h"
#include "screen/design_canvas.h"

namespace painter {

// Title screen, wait for a key, blank screen, redraw pass, then the key loop, from a
// fresh state that names the design. Never returns: the program ends through the quit
// command or a fatal error.
[[noreturn]] void editor_loop(EditorState& st, screen::DesignCanvas& canvas);

// Loads the design when the reload flag is set (else redraws the Canvas), captures the
// screen, dims outside the region, shows the status line and places the cursor. A
// loaded design's fields take their properties from NAME.fields; what is wrong with
// the design's files stays on row 25 until the next redraw pass.
void redraw_pass(EditorState& st, screen::DesignCanvas& canvas);

// The name and kind of the field under the cursor, on the status line when they changed
// and row 25 shows it; whether they changed.
bool show_field_label(EditorState& st, const screen::Canvas& canvas);

// Esc: the main menu, the command chosen there, then the redraw pass (or only the
// status line, after the graphics menu).
void menu_command(EditorState& st, screen::DesignCanvas& canvas);

// One key of the key loop; one that changes the design becomes an undo step, and the
// undo keys take steps back and forth.
void handle_key(EditorState& st, screen::DesignCanvas& canvas, pc::Key key);

// One key, mouse event or paste of the key loop. A key or a paste ends a drag of the
// mouse; a drag that marked a block opens the block menu on its release. A paste is
// one step to undo.
void handle_input(EditorState& st, screen::DesignCanvas& canvas, EditorMouse& mouse,
                  const pc::InputOrPaste& input);

}  // namespace painter
