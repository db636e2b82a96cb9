// Putting a stored screen on the display: a design from its .vrm (straight into video
// memory) or its .scr (through the console), and an ANSI screen file on its own.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "screen/canvas.h"

namespace screenfiles {

// What a screen image shows where it holds "@": a blank, as menus and pictures of a
// design show it, or the "@" itself, as the painter shows the fields of the design it
// edits.
enum class FieldMarkers { blank, shown };

// Draws NAME.vrm, taking the region and border colour from its header, or else prints
// NAME.scr. A header whose rectangle does not lie on the screen gives no region and no
// border colour; a rectangle that reaches row 25 gives a region that ends at row 24
// (none when it lies on row 25 alone), since the design has 24 rows. Only the cells
// that the file holds and that lie on the screen are drawn. The cursor is left
// hidden. Result 0. A .vrm that is not as the writers make it is described in *damage
// (for row 25), which is left empty otherwise.
int load_design(std::string_view name, screen::Region& region, std::uint8_t& border, std::string* damage = nullptr,
                FieldMarkers markers = FieldMarkers::blank);

// Prints the first 24 lines of NAME.scr through the console, each followed by a new
// line (a last line without a line end is printed without one); nothing when the file
// does not open. A line of any length is printed whole. Printing stops before anything
// that would scroll the screen. The cursor is left hidden. Result 0.
int show_screen_file(std::string_view name);

}  // namespace screenfiles
