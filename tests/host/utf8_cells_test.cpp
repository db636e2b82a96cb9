// One table of UTF-8 text against the cells it gives, read by both readers of outside
// text: pasted from the terminal (host/paste_decoder.h, a byte at a time) and printed as
// a terminal's file (pc/terminal_console.h, whole and cut in two at every byte). The
// expected cells are code page 437 bytes, from the code page's own table.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "common/escaped.h"
#include "host/paste_decoder.h"
#include "pc/terminal_console.h"
#include "pc/text_buffer.h"

namespace {

using testsupport::escaped;

struct Case {
    const char* name;
    std::string text;
    std::string cells;
};

const Case kCases[] = {
    {"ASCII", "Hello, world", "Hello, world"},
    {"box lines, blocks and shades as themselves", "┌─┐╔═╗█▌▀░▒▓", "\xDA\xC4\xBF\xC9\xCD\xBB\xDB\xDD\xDF\xB0\xB1\xB2"},
    {"rounded and heavy lines as the light ones", "╭━╮┃", "\xDA\xC4\xBF\xB3"},
    {"letters code page 437 has", "éñüÅ½ß", "\x82\xA4\x81\x8F\xAB\xE1"},
    {"and those it lacks as their base letters", "ăęłŠ", "aelS"},
    {"curly quotes, dashes and the ellipsis", "“a” ‘b’ – — …", "\"a\" 'b' - - ."},
    {"a character code page 437 lacks as ?", "Ж", "?"},
    {"a letter and its combining accent as one", "e\xcc\x81" "A\xcc\x8a" "n\xcc\x83" "C\xcc\xa7", "\x82\x8F\xA4\x80"},
    {"a second accent leaves it", "e\xcc\x81\xcc\x81" "x", "\x82x"},
    {"an accent the letter has not in code page 437: the letter", "q\xcc\x81" "x", "qx"},
    {"an accent with no letter before it takes no cell", "\xcc\x81" "x", "x"},
    {"wide characters take two cells", "日本X", "? ? X"},
    {"an emoji too", "\xf0\x9f\x98\x80!", "? !"},
    {"an accent joins no wide character", "日\xcc\x81" "x", "? x"},
    {"zero-width spaces, joiners, the byte order mark and selectors take none",
     "\xef\xbb\xbf" "a\xe2\x80\x8b" "b\xe2\x80\x8d" "c\xef\xb8\x8f" "d", "abcd"},
    {"control characters take none", "a\x01\x07\x1b\x7f\xc2\x85\xc2\x9b" "b", "ab"},
    {"an accent after a control character joins nothing", "e\x01\xcc\x81" "x", "ex"},
    {"a byte that begins no character is ?", "a\xff" "b\x80" "c\xc1" "d", "a?b?c?d"},
    {"a character broken off: one ? for what came of it", "a\xe2\x94" "b\xf0\x9f\x98" "c", "a?b?c"},
    {"overlong forms and surrogates: ? for each byte that could begin none",
     "\xc0\xaf\xe0\x80\xaf\xed\xa0\x80!", "\?\?\?\?\?\?\?\?!"},
    {"nothing past U+10FFFF", "\xf4\x90\x80\x80" "x", "????x"},
    {"an accent after a broken byte joins nothing", "\xff\xcc\x81" "x", "?x"},
    {"a character cut off at the end", "ab\xe2\x94", "ab?"},
};

std::string pasted(std::string_view text) {
    host::PasteDecoder d;
    for (const char c : text) d.take(static_cast<std::uint8_t>(c));
    const pc::Paste p = d.finish();
    std::string cells;
    for (const pc::PasteLine& line : p.lines)
        for (const pc::PasteItem& item : line) cells += static_cast<char>(item.ch);
    return cells;
}

// Row 1 up to the cursor, the text written in two pieces cut at `cut`.
std::string printed(std::string_view text, std::size_t cut) {
    pc::TextBuffer screen(80);
    pc::TerminalConsole console(screen, pc::TerminalReading{true, false});
    console.write(text.substr(0, cut));
    console.write(text.substr(cut));
    console.finish();
    std::string cells;
    for (int c = 1; c < screen.cursor_col; ++c) cells += static_cast<char>(screen.cell(1, c).ch);
    return cells;
}

TEST(Utf8Cells, APasteAndATerminalsFileGiveTheSameCells) {
    for (const Case& c : kCases) {
        EXPECT_EQ(escaped(pasted(c.text)), escaped(c.cells)) << "pasted: " << c.name;
        for (std::size_t cut = 0; cut <= c.text.size(); ++cut)
            ASSERT_EQ(escaped(printed(c.text, cut)), escaped(c.cells)) << "printed, cut at " << cut << ": " << c.name;
    }
}

}  // namespace
