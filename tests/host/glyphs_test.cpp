#include "host/glyphs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pc/charset.h"
#include "tests/pc/ignored_sequences.h"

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
        EXPECT_TRUE(s.empty()) << b;
        EXPECT_EQ(int(pc::unicode_to_cp437_nearest(*cp)), b == 0 ? 0x20 : b) << b;
    }
}

std::string echo(host::ConsoleEcho& e, const std::string& bytes) {
    std::string out;
    e.translate(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), out);
    return out;
}

TEST(ConsoleEcho, TextAsGlyphsControlsActEscapeSequencesDropped) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"\r\nHIT ANY KEY TO CONTINUE", "\r\nHIT ANY KEY TO CONTINUE"},
        {"a\bb\a", "a\bb\a"},
        {"\x1b[1;31mred\x1b[0m", "red"},
        {"\x1b[2J\x1b[5;10Hx", "x"},
        {"\x1b[0;\"dir\";13p.", "."},   // key reassignment, string and all
        {"\x82\xC4\x01", "\u00E9\u2500\u263A"},
        {"\t", "\u25CB"},
        {"\x1b" "7x", "x"},  // a two-byte escape
    };
    for (const Case& c : cases) {
        host::ConsoleEcho e;
        EXPECT_EQ(echo(e, c.in), c.out) << c.in;
    }
}

TEST(ConsoleEcho, SequenceSplitAcrossWrites) {
    const std::string whole = "A\x1b[1;33;44mB";
    for (std::size_t cut = 0; cut <= whole.size(); ++cut) {
        host::ConsoleEcho e;
        std::string out = echo(e, whole.substr(0, cut));
        out += echo(e, whole.substr(cut));
        EXPECT_EQ(out, "AB") << cut;
    }
}

// The console driver's own table: the echo must read every sequence as the driver does,
// however the output is cut into writes.
TEST(ConsoleEcho, ReadsIgnoredAndBrokenOffSequencesAsTheConsoleDoes) {
    for (const ignored_sequences::Case& c : ignored_sequences::cases()) {
        host::ConsoleEcho whole;
        EXPECT_EQ(echo(whole, c.input), c.echo) << c.name;
        if (c.input.size() > 200) continue;
        for (std::size_t cut = 1; cut < c.input.size(); ++cut) {
            host::ConsoleEcho e;
            std::string out = echo(e, c.input.substr(0, cut));
            out += echo(e, c.input.substr(cut));
            EXPECT_EQ(out, c.echo) << c.name << ", split at " << cut;
        }
        host::ConsoleEcho e;
        std::string out;
        for (char ch : c.input) out += echo(e, std::string(1, ch));
        EXPECT_EQ(out, c.echo) << c.name << ", byte by byte";
    }
}

TEST(ConsoleEcho, ResetForgetsAHalfReadSequence) {
    host::ConsoleEcho e;
    EXPECT_EQ(echo(e, "A\x1b[1;3"), "A");
    e.reset();
    EXPECT_EQ(echo(e, "1mB"), "1mB");
}

}  // namespace
