// A design read exactly as the painter loads it: NAME.vrm drawn into video memory, or
// else NAME.scr printed through the console driver, on a blank screen in 07h.
#pragma once

#include <string_view>

#include "export/screen_cells.h"

namespace exporter {

// The 24 rows of the design. Throws ExportError when neither file can be read or the .vrm
// cannot be a screen image (shorter than its header, a rectangle off the screen, fewer
// cells than its rectangle needs): the painter would show something, but not the design.
ScreenCells read_design(std::string_view name);

}  // namespace exporter
