// The main menu (Esc in the editor) and the commands that have no place of their own.
// The menu only says what was chosen; the editor loop runs the command and then does
// what the command leaves to it, so the redraw after a command happens in one place.
#pragma once

#include <optional>
#include <string>

#include "painter/editor_state.h"
#include "screen/design_canvas.h"

namespace painter {

// The choices of the MENU screen, in the order of its lines.
enum class MenuChoice {
    quit = 1,
    palette,
    block,
    colour,
    region,
    read,
    write,
    help,
    graphics,
    dbase,
    dos_command,
    border,
    back,
    field,  // the properties of the field under the cursor
};

// What was chosen on the MENU screen, Esc and a right click as its return line;
// nullopt for a line that is no choice.
std::optional<MenuChoice> main_menu();

// What the editor loop does once a command has run.
enum class AfterCommand {
    redraw_pass,
    status_line,  // the menu screen has put the screen back; only the status line changed
    none,         // the menu screen has put the screen back, and row 25 says why nothing was done
};

// Runs the chosen command. WRITE may give the design a new name.
AfterCommand run_command(MenuChoice choice, EditorState& st, screen::DesignCanvas& canvas);

// Alt-W: the outputs of the last WRITE written again, as it wrote them (the same modes,
// the design's name of now), or NAME.vrm alone when there was none; row 25 then says
// what was written until the next key.
void quick_write(EditorState& st, const screen::Canvas& canvas);

// GRAFMENU: sets the GraphMode; returns the choice.
int graphics_menu(EditorState& st);

// Reads a line at row 25 and runs it through COMSPEC. Result 0.
int shell_command();

// The border colour steps on at once and on every key but Enter.
void border_cycle(EditorState& st);

}  // namespace painter
