// The design as plain UTF-8 text: one line per row, the glyphs of its code page 437
// bytes, trailing blanks dropped.
#pragma once

#include <string>

#include "export/screen_cells.h"

namespace exporter {

std::string to_text(const ScreenCells& cells);

}  // namespace exporter
