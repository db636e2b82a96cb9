/*
 * Turns the bytes of a console font into a PsfFont. load_psf gathers the file through zlib and
 * hands the bytes to parse_psf, which tells the two versions apart by their magic bytes. For
 * either one it sets the dimensions first, then copies the bitmaps, and last reads the Unicode
 * table behind them. The order matters: the size of the bitmaps comes from the dimensions, and the
 * start of the table from the size of the bitmaps.
 */
#include "export/psf_font.h"

#include <zlib.h>

#include <array>
#include <cerrno>
#include <cstring>

#include "export/screen_cells.h"
#include "pc/charset.h"

namespace exporter {

namespace {

constexpr std::uint8_t kPsf1Magic0 = 0x36, kPsf1Magic1 = 0x04;
constexpr std::uint8_t kPsf1Mode512 = 0x01, kPsf1ModeHasTab = 0x02;
constexpr std::uint32_t kPsf2Magic = 0x864AB572;
constexpr std::uint32_t kPsf2HasUnicodeTable = 0x01;
constexpr std::size_t kMaxFontBytes = 16 * 1024 * 1024;

// The caller makes sure that at + 3 lies inside b. The bytes 72 B5 4A 86 give 0x864AB572.
std::uint32_t le32(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
           static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

// The first glyph listed for a character wins; sequences (combining forms) are skipped.
void add(PsfFont& font, char32_t cp, int glyph) { font.glyph_of.emplace(cp, glyph); }

// The table is a list of 16-bit little-endian units, glyph after glyph, 0xFFFF closing each. The
// bytes 41 00 91 03 FF FF give U+0041 and U+0391 the same glyph. A table that ends early leaves
// the remaining glyphs without characters.
void read_psf1_table(PsfFont& font, std::span<const std::uint8_t> t) {
    int glyph = 0;
    bool in_sequence = false;
    for (std::size_t i = 0; i + 1 < t.size() && glyph < font.glyph_count; i += 2) {
        const char32_t v = t[i] | static_cast<char32_t>(t[i + 1]) << 8;
        if (v == 0xFFFF) {
            ++glyph;
            in_sequence = false;
        } else if (v == 0xFFFE) {
            in_sequence = true;
        } else if (!in_sequence) {
            add(font, v, glyph);
        }
    }
}

// The same list in UTF-8. The separators 0xFE and 0xFF occur in no UTF-8 character, so single
// bytes can be tested for them.
void read_psf2_table(PsfFont& font, std::span<const std::uint8_t> t) {
    int glyph = 0;
    bool in_sequence = false;
    std::size_t i = 0;
    while (i < t.size() && glyph < font.glyph_count) {
        if (t[i] == 0xFF) {
            ++glyph;
            in_sequence = false;
            ++i;
        } else if (t[i] == 0xFE) {
            in_sequence = true;
            ++i;
        } else {
            std::size_t end = i;
            while (end < t.size() && t[end] != 0xFE && t[end] != 0xFF) ++end;
            std::string_view run(reinterpret_cast<const char*>(t.data() + i), end - i);
            while (!run.empty()) {
                // The loop relies on utf8_decode_front shortening run at every call, also when it
                // gives no character.
                const auto cp = pc::utf8_decode_front(run);
                if (cp && !in_sequence) add(font, *cp, glyph);
            }
            i = end;
        }
    }
}

// Needs glyph_count, width and height to be set. 256 glyphs of 8 x 16 take 4096 bytes, so from
// offset 4 the file must have at least 4100; what follows is left for the table.
void take_bitmaps(PsfFont& font, std::span<const std::uint8_t> bytes, std::size_t offset, const std::string& name) {
    const std::size_t size = static_cast<std::size_t>(font.glyph_count) * static_cast<std::size_t>(font.height) *
                             static_cast<std::size_t>(font.row_bytes());
    if (offset + size > bytes.size()) throw ExportError(name + ": the font file is cut short");
    font.bitmaps.assign(bytes.begin() + static_cast<std::ptrdiff_t>(offset),
                        bytes.begin() + static_cast<std::ptrdiff_t>(offset + size));
}

}  // namespace

PsfFont parse_psf(std::span<const std::uint8_t> bytes, const std::string& name) {
    PsfFont font;
    font.name = name;
    if (bytes.size() >= 4 && bytes[0] == kPsf1Magic0 && bytes[1] == kPsf1Magic1) {
        const std::uint8_t mode = bytes[2];
        font.width = 8;
        font.height = bytes[3];
        font.glyph_count = (mode & kPsf1Mode512) ? 512 : 256;
        if (font.height == 0) throw ExportError(name + ": a font of glyphs 0 pixels high");
        take_bitmaps(font, bytes, 4, name);
        if (mode & kPsf1ModeHasTab) read_psf1_table(font, bytes.subspan(4 + font.bitmaps.size()));
        return font;
    }
    if (bytes.size() >= 32 && le32(bytes, 0) == kPsf2Magic) {
        const std::uint32_t header = le32(bytes, 8), flags = le32(bytes, 12), count = le32(bytes, 16),
                            glyph_bytes = le32(bytes, 20), height = le32(bytes, 24), width = le32(bytes, 28);
        // The upper limits also keep the products small: a glyph has at most 64 rows of 8 bytes.
        if (count == 0 || count > 65536 || height == 0 || height > 64 || width == 0 || width > 64 || header < 32 ||
            header > bytes.size())
            throw ExportError(name + ": a PSF header that no font has");
        font.width = static_cast<int>(width);
        font.height = static_cast<int>(height);
        font.glyph_count = static_cast<int>(count);
        // The header gives the glyph size twice over: at 12 x 24 a row takes 2 bytes, so
        // glyph_bytes must be 48.
        if (glyph_bytes != static_cast<std::uint32_t>(font.height * font.row_bytes()))
            throw ExportError(name + ": glyphs of " + std::to_string(glyph_bytes) + " bytes do not make " +
                              std::to_string(width) + " x " + std::to_string(height));
        take_bitmaps(font, bytes, header, name);
        if (flags & kPsf2HasUnicodeTable) read_psf2_table(font, bytes.subspan(header + font.bitmaps.size()));
        return font;
    }
    throw ExportError(name + " is not a PSF console font");
}

PsfFont load_psf(const std::string& path) {
    // Without a slash rfind gives npos, and npos + 1 is 0, so the whole path is taken.
    // fonts/a.psf.gz becomes a.
    std::string name = path.substr(path.rfind('/') + 1);
    name = name.substr(0, name.find('.'));
    gzFile f = ::gzopen(path.c_str(), "rb");
    if (f == nullptr) throw ExportError("cannot read the font " + path + ": " + std::strerror(errno));
    std::vector<std::uint8_t> bytes;
    std::array<std::uint8_t, 65536> block{};
    int n = 0;
    // gzread passes a file that is not compressed through as it is. The limit is tested between
    // blocks and bounds what a small compressed file can unpack to.
    while ((n = ::gzread(f, block.data(), block.size())) > 0 && bytes.size() < kMaxFontBytes)
        bytes.insert(bytes.end(), block.begin(), block.begin() + n);
    const bool failed = n < 0;
    ::gzclose(f);
    if (failed) throw ExportError("cannot read the font " + path + ": it is damaged");
    return parse_psf(bytes, name);
}

}  // namespace exporter
