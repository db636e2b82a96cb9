/*
 * Paints a screen of cells into a picture that holds one colour number per pixel. rasterise fills
 * the whole picture with the border colour first and then paints every cell over it, so the margin
 * is simply what no cell covers.
 */
#include "export/raster.h"

namespace exporter {

namespace {

bool ninth_repeats(std::uint8_t b) { return b >= 0xC0 && b <= 0xDF; }

}  // namespace

Picture rasterise(const ScreenCells& cells, const CellFont& font, const RasterOptions& options) {
    const int cw = options.cell_width > 0 ? options.cell_width : font.width;
    const int ch = font.height;
    const int margin = options.border ? kBorderPixels : 0;
    Picture pic;
    pic.width = kCols * cw + 2 * margin;
    pic.height = cells.rows * ch + 2 * margin;
    pic.pixels.assign(static_cast<std::size_t>(pic.width) * static_cast<std::size_t>(pic.height),
                      static_cast<std::uint8_t>(cells.border & 0x0F));
    for (int r = 1; r <= cells.rows; ++r) {
        for (int c = 1; c <= kCols; ++c) {
            const pc::Cell cell = cells.at(r, c);
            const auto fg = static_cast<std::uint8_t>(cell.attr & 0x0F);
            // Three bits only: bit 7 is the blink bit and must not reach the colour number.
            const auto bg = static_cast<std::uint8_t>((cell.attr >> 4) & 0x07);
            // With 9-pixel cells and a border, column 2 of row 1 starts at x0 = 16 + 9 = 25, y0 =
            // 16.
            const int x0 = margin + (c - 1) * cw, y0 = margin + (r - 1) * ch;
            for (int y = 0; y < ch; ++y) {
                std::uint8_t* row = &pic.pixels[static_cast<std::size_t>(y0 + y) * static_cast<std::size_t>(pic.width) +
                                                static_cast<std::size_t>(x0)];
                for (int x = 0; x < cw; ++x) {
                    bool on = false;
                    if (x < font.width) on = font.pixel(cell.ch, x, y);
                    else if (x == 8 && font.width == 8 && ninth_repeats(cell.ch)) on = font.pixel(cell.ch, 7, y);
                    row[x] = on ? fg : bg;
                }
            }
        }
    }
    return pic;
}

}  // namespace exporter
