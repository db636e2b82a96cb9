/*
 * Checks the UTF-8 text drawn for each code page 437 byte, first against a table of chosen glyphs,
 * then by decoding all 256 and mapping them back to their bytes.
 */
#include "host/glyphs.h"

#include <gtest/gtest.h>

#include <string>

#include "pc/charset.h"

namespace {

TEST(Glyphs, BytesShowAsTheirUnicodeGlyphs) {
    struct Case {
        std::uint8_t byte;
        const char* utf8;
    };
    const Case cases[] = {
        {0x00, " "},      {0x01, "\u263A"}, {0x07, "\u2022"}, {0x0D, "\u266A"}, {0x1B, "\u2190"},
        {0x1F, "\u25BC"}, {0x20, " "},      {0x41, "A"},      {0x7F, "\u2302"}, {0x82, "\u00E9"},
        {0xB0, "\u2591"}, {0xB3, "\u2502"}, {0xC4, "\u2500"}, {0xC9, "\u2554"}, {0xDB, "\u2588"},
        {0xE1, "\u00DF"}, {0xFE, "\u25A0"}, {0xFF, "\u00A0"},
    };
    for (const Case& c : cases) EXPECT_EQ(host::glyph_utf8(c.byte), c.utf8) << int(c.byte);
}

// What the frame writer draws reads back as the byte it came from (00h draws as a blank).
TEST(Glyphs, EveryGlyphReadsBackAsItsByte) {
    for (int b = 0; b < 256; ++b) {
        std::string_view s = host::glyph_utf8(static_cast<std::uint8_t>(b));
        const auto cp = pc::utf8_decode_front(s);
        ASSERT_TRUE(cp) << b;
        // Decoding takes the character off the front of the view, so an empty rest proves that the
        // byte gives exactly one code point.
        EXPECT_TRUE(s.empty()) << b;
        EXPECT_EQ(int(pc::unicode_to_cp437_nearest(*cp)), b == 0 ? 0x20 : b) << b;
    }
}

}  // namespace
