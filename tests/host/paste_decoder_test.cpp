// Bracketed paste as xterm sends it ("Xterm Control Sequences", bracketed paste mode
// 2004): ESC [ 200 ~, the text, ESC [ 201 ~. Here the text after the start marker, byte
// by byte, against the lines of code page 437 bytes it gives. (The cells of its
// characters: tests/host/utf8_cells_test.cpp, beside a terminal's file.)
#include "host/paste_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "common/escaped.h"
#include "host/glyphs.h"

namespace {

// Each line as its bytes, a tab as "\t"; lines joined by "|".
std::string show(const pc::Paste& p) {
    std::string s;
    for (std::size_t i = 0; i < p.lines.size(); ++i) {
        // The bar goes before every line but the first, so an empty last line still shows: "a|"
        // stands for two lines, "a" for one.
        if (i > 0) s += '|';
        for (const pc::PasteItem& item : p.lines[i]) s += item.tab ? '\t' : static_cast<char>(item.ch);
    }
    return s;
}

struct Decoded {
    pc::Paste paste;
    std::size_t used = 0;  // bytes taken up to the end of the end marker, or all
    bool ended = false;
};

// Feeds a fresh decoder one byte at a time and stops at the byte for which take() returns true.
// finish() is called in either case, so a paste cut short still gives its text, with whatever was
// pending resolved.
Decoded decode(std::string_view bytes) {
    host::PasteDecoder d;
    Decoded r;
    for (const char c : bytes) {
        // Counted before the byte is handed over, so that the byte completing the end marker is
        // included.
        ++r.used;
        if (d.take(static_cast<std::uint8_t>(c))) {
            r.ended = true;
            break;
        }
    }
    r.paste = d.finish();
    return r;
}

TEST(PasteDecoder, TextToCodePage437Lines) {
    struct Case {
        const char* name;
        std::string body;  // after the start marker, the end marker included where it comes
        std::string want;
    };
    const Case cases[] = {
        {"plain", "Hello\x1b[201~", "Hello"},
        {"box lines", "┌─┐\n│x│\n└─┘\x1b[201~", "\xDA\xC4\xBF|\xB3x\xB3|\xC0\xC4\xD9"},
        {"tabs are kept", "a\tb\x1b[201~", "a\tb"},
        {"CR, LF and CR LF each end one line", "a\rb\nc\r\nd\x1b[201~", "a|b|c|d"},
        {"CR CR and LF CR are two", "a\r\rb\n\rc\x1b[201~", "a||b||c"},
        {"a line end at the end leaves an empty line", "a\n\x1b[201~", "a|"},
        {"a character split at the end of a paste cut short", "ab\xe2\x94", "ab?"},
        {"an ESC is a control character, the rest text", "a\x1b[31mb\x1b[201~", "a[31mb"},
        {"a marker begun and broken off", "a\x1b[20x\x1b[201~", "a[20x"},
        {"two ESCs before the marker", "\x1b\x1b[201~", ""},
        {"other control characters dropped", "a\x01\x07\x08\x7f\xc2\x85z\x1b[201~", "az"},
        {"marks that take no cell dropped", "q\xcc\x81\xe2\x80\x8bx\t\xcc\x81\x1b[201~", "qx\t"},
        {"decomposed letters as those of code page 437", "e\xcc\x81\xcc\x81" "C\xcc\xa7\ny\xcc\x88\x1b[201~", "\x82\x80|\x98"},
        {"a marker cut short", "ab\x1b[20", "ab[20"},
        {"an accent behind the last cell a line keeps joins nothing", std::string(80, 'a') + "e\xcc\x81\x1b[201~",
         std::string(80, 'a')},
        {"nothing", "\x1b[201~", ""},
    };
    for (const Case& c : cases) {
        const Decoded d = decode(c.body);
        EXPECT_EQ(testsupport::escaped(show(d.paste)), testsupport::escaped(c.want)) << c.name;
    }
}

TEST(PasteDecoder, EndsAtTheEndMarkerAndTakesNothingAfterIt) {
    // Two letters and the six bytes of the marker make the 8 bytes used; "cd" is never handed to
    // the decoder.
    const Decoded d = decode("ab\x1b[201~cd");
    EXPECT_TRUE(d.ended);
    EXPECT_EQ(d.used, 8u);
    EXPECT_EQ(show(d.paste), "ab");
    // Without its final ~ the marker is not complete, so the paste has not ended.
    EXPECT_FALSE(decode("ab\x1b[201").ended);
}

TEST(PasteDecoder, KeepsNoMoreThanTheDesignCanShow) {
    std::string body;
    // Each line repeats one letter. If the surplus of a long line spilled into the next one, the
    // last item checked below would carry the wrong letter.
    for (int r = 0; r < 30; ++r) body += std::string(100, static_cast<char>('a' + r % 26)) + "\r\n";
    const pc::Paste p = decode(body + "\x1b[201~").paste;
    ASSERT_EQ(p.lines.size(), pc::kPasteLines);
    for (std::size_t r = 0; r < p.lines.size(); ++r) {
        ASSERT_EQ(p.lines[r].size(), pc::kPasteLineItems) << r;
        EXPECT_EQ(p.lines[r].back().ch, 'a' + r % 26) << r;
    }
}

// What the frame writer draws, pasted back, is the byte it came from (00h draws as a blank).
TEST(PasteDecoder, EveryGlyphPastesAsItsByte) {
    std::string body;
    for (int b = 0; b < 256; ++b) {
        body += host::glyph_utf8(static_cast<std::uint8_t>(b));
        if (b % 64 == 63) body += '\n';
    }
    const pc::Paste p = decode(body + "\x1b[201~").paste;
    ASSERT_EQ(p.lines.size(), 5u);
    for (int b = 0; b < 256; ++b) {
        const pc::PasteItem& item = p.lines[static_cast<std::size_t>(b / 64)][static_cast<std::size_t>(b % 64)];
        EXPECT_FALSE(item.tab) << b;
        EXPECT_EQ(int(item.ch), b == 0 ? 0x20 : b) << b;
    }
}

TEST(PasteDecoder, WantedWhereTheTerminalTakesTheMode) {
    struct Case {
        const char* term;
        const char* be;
        bool want;
    };
    // Either the terminal's name or a capability string that switches mode 2004 on is enough:
    // "foot" passes with an empty string, "myterm" by the string alone. "linux" is refused even
    // with the string.
    const Case cases[] = {
        {"xterm-256color", "\x1b[?2004h", true}, {"foot", "", true},          {"tmux-256color", "", true},
        {"vt100", "", false},                    {"dumb", "", false},         {nullptr, "", false},
        {"linux", "\x1b[?2004h", false},         {"myterm", "\x1b[?2004h", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(host::paste_wanted(c.term, c.be), c.want) << (c.term ? c.term : "no TERM") << " " << *c.be;
}

}  // namespace
