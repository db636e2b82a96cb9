#include "export/ansi.h"

#include "host/glyphs.h"
#include "host/pen.h"

namespace exporter {

std::string to_ansi(const ScreenCells& cells, host::ColourDepth depth) {
    const host::ColourCodes codes = host::colour_codes(depth);
    std::string out;
    for (int r = 1; r <= cells.rows; ++r) {
        int end = kCols;
        while (end >= 1 && is_blank(cells.at(r, end)) && cells.at(r, end).attr == 0x07) --end;
        // Every row starts from an unknown pen, so a row shown alone keeps its colours.
        host::Pen pen;
        for (int c = 1; c <= end; ++c) {
            const pc::Cell cell = cells.at(r, c);
            host::set_pen(out, codes, pen, host::attr_fg(cell.attr), host::attr_bg(cell.attr),
                          host::attr_blink(cell.attr));
            out += host::glyph_utf8(cell.ch);
        }
        out += "\x1b[0m\n";
    }
    return out;
}

}  // namespace exporter
