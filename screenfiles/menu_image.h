// A menu drawn from one of the painter's own screen images, for the fixed menus and
// the list menus alike: the screen beneath it saved, the image drawn over it with each
// "@" shown as a blank, and the working copy of what was drawn, from which the menu
// takes every cell it highlights or puts back while it is open.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "screen/canvas.h"
#include "screenfiles/screen_image.h"

namespace screenfiles {

struct MenuImage {
    screen::Canvas saved;      // the whole screen before the menu, to draw back at its end
    screen::Canvas copy;       // the working copy: the screen as the image left it
    screen::CellMask drawn{};  // the cells of the copy that the image drew
    ScreenImage image;         // its header places the menu on the screen
    std::string base;          // where the screen was found, for its other files
    std::string image_name;    // the screen's name, for a message

    bool holds(int row, int col) const { return pc::on_screen(row, col) && drawn[screen::at(row, col)]; }
};

// Captures the screen, then draws NAME.vrm, found as one of the painter's own screens.
// A file that cannot be read ends the program with "\nERROR READING <NAME.vrm> ".
MenuImage show_menu_image(std::string_view name);

// A field of a menu screen: a line of its field list, of which only the first three
// numbers count.
struct MenuField {
    int row = 0;
    int col = 0;
    int length = 0;
};

// The fields of the screen NAME whose image was found at `base`: the first 100 lines of
// base.dfd, each number read as field lists are read. A field list that does not open
// ends the program with "\nERROR READING <NAME.dfd> ".
std::vector<MenuField> menu_fields(std::string_view name, const std::string& base);

// Texts in the menu's fields, one per field in field-list order, each cut to its
// field's length, in the colours the working copy holds there; the copy takes them too,
// so that the bar shows them as drawn.
void show_field_texts(MenuImage& menu, std::span<const std::string> texts);

}  // namespace screenfiles
