// A menu drawn from one of the painter's own screen images, for the fixed menus and
// the list menus alike: the screen beneath it saved, the image drawn over it with each
// "@" shown as a blank, and the working copy of what was drawn, from which the menu
// takes every cell it highlights or puts back while it is open.
#pragma once

#include <string>
#include <string_view>

#include "screen/canvas.h"
#include "screenfiles/screen_image.h"

namespace screenfiles {

struct MenuImage {
    screen::Canvas saved;      // the whole screen before the menu, to draw back at its end
    screen::Canvas copy;       // the working copy: the screen as the image left it
    screen::CellMask drawn{};  // the cells of the copy that the image drew
    ScreenImage image;         // its header places the menu on the screen
    std::string base;          // where the screen was found, for its other files

    bool holds(int row, int col) const { return pc::on_screen(row, col) && drawn[screen::at(row, col)]; }
};

// Captures the screen, then draws NAME.vrm, found as one of the painter's own screens.
// A file that cannot be read ends the program with "\nERROR READING <NAME.vrm> ".
MenuImage show_menu_image(std::string_view name);

}  // namespace screenfiles
