// The 256 glyphs of code page 437 as a picture draws them, taken from console fonts:
// each byte's character (pc::kCp437) is looked up in the fonts' Unicode tables, the
// first font first, then in the others of the same size; a font without a Unicode
// table is taken to be in code page 437 order. What no font has is drawn as the first
// font's replacement character, or else left blank, and is listed in `lacking`.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "export/psf_font.h"

namespace exporter {

struct Substitute {
    std::uint8_t byte = 0;
    std::string drawn_from;  // a font's name, or "U+FFFD" / "nothing" when no font has it
};

struct CellFont {
    int width = 8;
    int height = 16;
    std::vector<std::uint8_t> pixels;  // 256 glyphs of height rows of width pixels, 0 or 1
    std::vector<Substitute> lacking;  // the bytes the first font has no glyph for

    bool pixel(std::uint8_t byte, int x, int y) const {
        return pixels[(static_cast<std::size_t>(byte) * static_cast<std::size_t>(height) + static_cast<std::size_t>(y)) *
                          static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)] != 0;
    }
};

CellFont make_cell_font(std::span<const PsfFont> fonts);

// The console fonts drawn with unless told otherwise: the VGA font of
// console-setup-linux that holds the most of code page 437, then one for what it lacks.
std::vector<std::string> default_font_files();

// The font file (or the default fonts when there is none), with the default fonts
// behind it for what it lacks. Throws ExportError when a font cannot be read; glyphs
// that no font has are told in warnings.
CellFont load_cell_font(const std::optional<std::string>& file, std::vector<std::string>& warnings);

}  // namespace exporter
