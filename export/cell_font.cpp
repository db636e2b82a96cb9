/*
 * Builds one table of 256 glyphs from a list of console fonts in which the first font rules.
 * load_cell_font reads the files and hands the fonts to make_cell_font, which asks glyph_in for
 * each byte, font by font, and copies the pixels found. A byte the first font cannot draw is
 * recorded in lacking with the source of its pixels. load_cell_font then turns the records that no
 * font could fill into warnings.
 */
#include "export/cell_font.h"

#include <optional>

#include "export/screen_cells.h"
#include "pc/charset.h"

namespace exporter {

namespace {

// Characters that fonts list in place of code page 437's own: the same pictures under
// the code points of other mappings.
std::vector<char32_t> also_known_as(std::uint8_t b) {
    // The order within a list is the order of trial: for EDh, 03D5h is looked up before 2205h.
    switch (b) {
    case 0x10: return {0x25B6};
    case 0x11: return {0x25C0};
    case 0xE1: return {0x03B2};
    case 0xE6: return {0x03BC};
    case 0xEA: return {0x2126};
    case 0xED: return {0x03D5, 0x2205};
    case 0xEE: return {0x2208};
    default: return {};
    }
}

std::optional<int> glyph_in(const PsfFont& font, std::uint8_t b) {
    // Without a Unicode table the byte itself is the glyph number, so a font of 128 glyphs lacks
    // 80h and up.
    if (font.glyph_of.empty()) return b < font.glyph_count ? std::optional<int>(b) : std::nullopt;
    const char32_t cp = b == 0 ? U' ' : pc::kCp437[b];
    if (auto g = font.find(cp)) return g;
    for (const char32_t alt : also_known_as(b))
        if (auto g = font.find(alt)) return g;
    return std::nullopt;
}

void copy_glyph(CellFont& out, std::uint8_t b, const PsfFont& font, int glyph) {
    // The loops run over the size of out, not of the font, so the caller must pass a font of the
    // same size.
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x)
            out.pixels[(static_cast<std::size_t>(b) * static_cast<std::size_t>(out.height) + static_cast<std::size_t>(y)) *
                           static_cast<std::size_t>(out.width) +
                       static_cast<std::size_t>(x)] = font.pixel(glyph, x, y) ? 1 : 0;
}

// "01h 05h-07h": ascending bytes, runs as ranges.
std::string byte_list(const std::vector<std::uint8_t>& bytes) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    const auto hex = [](std::uint8_t b) { return std::string{kHex[b >> 4], kHex[b & 15], 'h'}; };
    std::string out;
    for (std::size_t i = 0; i < bytes.size();) {
        // The sum is an int, so FFh + 1 is 256 and matches no byte. Two neighbours already make a
        // range: 05h and 06h give "05h-06h".
        std::size_t j = i;
        while (j + 1 < bytes.size() && bytes[j + 1] == bytes[j] + 1) ++j;
        if (!out.empty()) out += ' ';
        out += hex(bytes[i]);
        if (j > i) out += '-' + hex(bytes[j]);
        i = j + 1;
    }
    return out;
}

}  // namespace

CellFont make_cell_font(std::span<const PsfFont> fonts) {
    CellFont out;
    if (fonts.empty()) return out;
    const PsfFont& first = fonts.front();
    out.width = first.width;
    out.height = first.height;
    // Every pixel starts as 0, so a byte that gets no glyph stays blank. For 8 x 16 cells this is
    // 256 * 128 = 32768 entries.
    out.pixels.assign(256u * static_cast<std::size_t>(out.width * out.height), 0);
    // An int counts here because a std::uint8_t would wrap from 255 to 0 and the loop would not
    // end.
    for (int i = 0; i < 256; ++i) {
        const auto b = static_cast<std::uint8_t>(i);
        if (const auto g = glyph_in(first, b)) {
            copy_glyph(out, b, first, *g);
            continue;
        }
        // "nothing" also serves as the mark that no font has had the glyph yet. load_cell_font
        // compares with the same words, so they must change together.
        Substitute sub{b, "nothing"};
        for (const PsfFont& other : fonts.subspan(1)) {
            if (other.width != first.width || other.height != first.height) continue;
            if (const auto g = glyph_in(other, b)) {
                copy_glyph(out, b, other, *g);
                sub.drawn_from = other.name;
                break;
            }
        }
        if (sub.drawn_from == "nothing") {
            if (const auto g = first.find(0xFFFD)) {
                copy_glyph(out, b, first, *g);
                sub.drawn_from = "U+FFFD";
            }
        }
        // The bytes are visited in ascending order, which byte_list needs to join neighbours into
        // ranges.
        out.lacking.push_back(std::move(sub));
    }
    return out;
}

std::vector<std::string> default_font_files() {
    return {TP_CONSOLE_FONTS "/FullGreek-VGA16.psf.gz", TP_CONSOLE_FONTS "/Uni2-VGA16.psf.gz"};
}

CellFont load_cell_font(const std::optional<std::string>& file, std::vector<std::string>& warnings) {
    std::vector<PsfFont> fonts;
    const std::vector<std::string> defaults = default_font_files();
    if (file) {
        fonts.push_back(load_psf(*file));
        for (const std::string& f : defaults) {
            // Each default font has its own try, so one that cannot be read does not keep the
            // other out.
            try {
                fonts.push_back(load_psf(f));
            } catch (const ExportError&) {
                // Without them the chosen font's gaps stay gaps, which the warnings tell.
            }
        }
    } else {
        // With no chosen font every default is needed, and the first that fails ends the load.
        try {
            for (const std::string& f : defaults) fonts.push_back(load_psf(f));
        } catch (const ExportError& e) {
            throw ExportError(std::string(e.what()) + " (install console-setup-linux, or name a font with --font)");
        }
    }
    CellFont font = make_cell_font(fonts);
    std::vector<std::uint8_t> replaced, blank;
    // Bytes drawn from another font match neither name and give no warning.
    for (const Substitute& s : font.lacking) {
        if (s.drawn_from == "U+FFFD") replaced.push_back(s.byte);
        else if (s.drawn_from == "nothing") blank.push_back(s.byte);
    }
    if (!replaced.empty())
        warnings.push_back(fonts.front().name + " has no glyph for " + byte_list(replaced) +
                           "; drawn as its replacement character");
    if (!blank.empty()) warnings.push_back(fonts.front().name + " has no glyph for " + byte_list(blank) + "; left blank");
    return font;
}

}  // namespace exporter
