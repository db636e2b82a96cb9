/*
 * Holds the painter's usage text as one constant string, which main hands to host::program_main
 * together with the program's name.
 */
#include "painter/painter.h"

namespace painter {

// The compiler joins the adjacent literals into one string, so each line must carry its own \n;
// without it the next line would run on behind it. The pointer itself is const, which at namespace
// scope means internal linkage unless an extern declaration came before, so the include above must
// stay for main.cpp to link. The words listed for Esc follow MenuChoice in order, from quit to
// back (here "return"); a command added there needs its word here too.
const char* const kHelpText =
    "usage: painter NAME\n"
    "\n"
    "Paints one 80 x 24 text screen, the design NAME (a base name; NAME.vrm and the\n"
    "other suffixes below name the same design; a folder before it holds its files).\n"
    "It starts from NAME.vrm, or else NAME.scr, and writes\n"
    "NAME.scr, NAME.vrm, NAME.prg, NAME.dfd and NAME.dat through the menu's WRITE.\n"
    "\n"
    "Keys of the editor:\n"
    "  arrows           move; in a GRAPH mode they draw lines, blocks or arrows\n"
    "  Tab, Shift-Tab   ten columns right or left     Home  row 1, column 1\n"
    "  PgUp, PgDn       previous or next row, column 1\n"
    "  Ins, Del         insert a blank, delete a character    End  erase to line end\n"
    "  Ctrl-A, Ctrl-R   insert a line, repeat the line        Ctrl-D  delete a line\n"
    "  Ctrl-L           copy the cell to the right            Enter  capture and redraw\n"
    "  Alt-Backspace    undo the last change (Alt-U too)      Alt-Y  redo it\n"
    "  Esc              the menu: quit, palette, block, colour, region, read, write,\n"
    "                   help, graphics, dBASE, DOS command, border, return\n"
    "  any other key    typed at the cursor (Backspace and Ctrl-C type their bytes)\n"
    "\n"
    "The mouse, where the terminal reports it: a left click puts the cursor there, a\n"
    "drag draws in a GRAPH mode; in menus, lists and the palette a left click chooses\n"
    "and a right click is Esc; a press and its release, or two clicks, mark a block.\n"
    "The terminal's own text selection then needs Shift held down.\n"
    "TEXTPAINTER_MOUSE=0 leaves the mouse to the terminal.\n"
    "\n"
    "Menu, title and help screens (MENU.vrm, tableau.scr, ...) are looked up in the\n"
    "current folder, then in $TEXTPAINTER_SCREENS, then in the installed data folder.\n"
    "COMSPEC names the shell of the DOS command (for example /bin/sh).\n"
    "\n"
    "The other programs: formrun NAME (fills in the form NAME as data-entry screen)\n"
    "and vrmconv NAME (turns an old headerless NAME.VRM into NAME.NEW).\n";

}  // namespace painter
