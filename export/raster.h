// The screen as a PC shows it, pixel by pixel: every cell its glyph in its foreground
// colour on its background colour, in the VGA palette. Cells are the font's width, or
// 9 pixels for an 8-pixel font as VGA text mode draws: the ninth column blank, but a
// copy of the eighth for C0h..DFh, so that lines and blocks join. A blinking cell is
// drawn as it is in its visible half. The border, when asked for, is a margin in the
// design's border colour.
#pragma once

#include <cstdint>
#include <vector>

#include "export/cell_font.h"
#include "export/screen_cells.h"

namespace exporter {

inline constexpr int kBorderPixels = 16;

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // PC colour numbers 0..15, row by row

    std::uint8_t at(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
    }
};

struct RasterOptions {
    int cell_width = 0;  // 0: the font's width; 9 with an 8-pixel font: VGA's nine dots
    bool border = false;
};

Picture rasterise(const ScreenCells& cells, const CellFont& font, const RasterOptions& options);

}  // namespace exporter
