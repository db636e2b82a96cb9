// A Linux console font (PSF version 1 or 2, plain or gzip-compressed): glyph bitmaps,
// one bit a pixel with each row padded to whole bytes, and the Unicode table that
// says which characters each glyph draws.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace exporter {

struct PsfFont {
    std::string name;  // the file's name without folder and suffixes, for messages
    int width = 8;
    int height = 16;
    int glyph_count = 0;
    std::vector<std::uint8_t> bitmaps;  // glyph_count glyphs of height * row_bytes()
    std::unordered_map<char32_t, int> glyph_of;  // empty: the font has no Unicode table

    int row_bytes() const { return (width + 7) / 8; }
    bool pixel(int glyph, int x, int y) const {
        const std::size_t row = static_cast<std::size_t>(glyph * height + y) * static_cast<std::size_t>(row_bytes());
        return (bitmaps[row + static_cast<std::size_t>(x / 8)] & (0x80 >> (x % 8))) != 0;
    }
    std::optional<int> find(char32_t cp) const {
        const auto it = glyph_of.find(cp);
        if (it == glyph_of.end()) return std::nullopt;
        return it->second;
    }
};

// Throws ExportError naming `name` when the bytes are no PSF font.
PsfFont parse_psf(std::span<const std::uint8_t> bytes, const std::string& name);

// Reads and parses the file; gzip-compressed files are unpacked on the way.
PsfFont load_psf(const std::string& path);

}  // namespace exporter
