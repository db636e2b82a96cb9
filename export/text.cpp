/*
 * Builds the text row by row, looking from the right for the last cell that shows something; a
 * blank row becomes a bare line feed.
 */
#include "export/text.h"

#include "host/glyphs.h"

namespace exporter {

std::string to_text(const ScreenCells& cells) {
    std::string out;
    for (int r = 1; r <= cells.rows; ++r) {
        int end = kCols;
        while (end >= 1 && is_blank(cells.at(r, end))) --end;
        for (int c = 1; c <= end; ++c) out += host::glyph_utf8(cells.at(r, c).ch);
        out += '\n';
    }
    return out;
}

}  // namespace exporter
