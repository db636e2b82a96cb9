// The design as UTF-8 text with colours, for cat, less -R, scripts and login messages:
// each row's glyphs with the select graphic renditions that the painter's terminal
// host sends for them at the given depth (true colour, 256 or 16), one for each run of
// cells in one colour, then ESC[0m and a new line. No cursor movement; blanks in the
// default colour 07h at the end of a row are left out.
#pragma once

#include <string>

#include "export/screen_cells.h"
#include "host/colour_depth.h"

namespace exporter {

std::string to_ansi(const ScreenCells& cells, host::ColourDepth depth);

}  // namespace exporter
