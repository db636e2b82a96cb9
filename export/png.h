// A picture as PNG bytes (libpng): an indexed image whose palette is the 16 VGA colours.
#pragma once

#include <string>

#include "export/raster.h"

namespace exporter {

// Throws ExportError when libpng fails.
std::string encode_png(const Picture& picture);

}  // namespace exporter
