// Where the 80 x 25 PC screen sits on the real terminal: centred when the terminal is
// larger (the area around it shows the border colour), or not at all when it is
// smaller, which gets a one-line notice instead.
#pragma once

#include <string>

#include "pc/video.h"

namespace host {

struct Layout {
    bool fits = false;    // false: the terminal is too small, show the notice
    int top = 0;          // terminal row (0-based) of screen row 1
    int left = 0;         // terminal column (0-based) of screen column 1
    bool border = false;  // there is room around the screen for the border colour
};

Layout screen_layout(int term_rows, int term_cols);

// The notice for a terminal that is too small, cut to its width.
std::string small_terminal_notice(int term_rows, int term_cols);

}  // namespace host
