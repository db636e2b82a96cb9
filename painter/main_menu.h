// The main menu (Esc in the editor) and the commands that have no place of their own.
#pragma once

#include <string>

#include "painter/editor_state.h"
#include "screen/canvas.h"

namespace painter {

void main_menu(EditorState& st, screen::Canvas& canvas, std::string& design_name);

// GRAFMENU: sets the GraphMode and its text; returns the choice.
int graphics_menu(EditorState& st);

// Reads a line at row 25 and runs it through COMSPEC. Result 0.
int shell_command();

// The border colour steps on at once and on every key but Enter.
void border_cycle(EditorState& st);

}  // namespace painter
