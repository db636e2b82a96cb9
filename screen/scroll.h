// Scrolling a window of the text screen, as the BIOS video service does it
// (interrupt 10h, functions 06h and 07h).
#pragma once

#include <cstdint>

namespace screen {

// Scrolls the window of rows top..bottom and columns left..right, counted from 0, by n
// lines: up for n >= 0, down for n < 0. The lines that come free are blanks in 07h.
// As with the BIOS, 0 lines (or at least the window's height) blanks the whole window.
// The parts of the window that lie off the 80 x 25 screen are left out.
void scroll_window(int top, int bottom, int left, int right, int n);

}  // namespace screen
