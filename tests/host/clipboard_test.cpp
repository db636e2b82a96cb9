// The clipboard sequence as xterm takes it ("Xterm Control Sequences", OSC 52):
// ESC ] 52 ; c ; the text in base64 (RFC 4648), BEL.
#include "host/clipboard.h"

#include <gtest/gtest.h>

#include "common/escaped.h"

namespace {

// The lengths run through every padding: one byte left over gives "==", two give "=", none gives
// nothing. The last case has bytes above 7Fh, which must not be taken as negative: FF FE FD splits
// into 63, 63, 59, 61, that is "//79".
TEST(Clipboard, Base64AsRfc4648GivesIt) {
    // RFC 4648, section 10.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},           {"f", "Zg=="},         {"fo", "Zm8="},          {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}, {"\xff\xfe\xfd", "//79"},
    };
    for (const auto& [in, want] : cases) EXPECT_EQ(host::base64(in), want) << in;
}

// Zero bytes at the end of a row count as blanks, hence the explicit length 3 for "e\0\0". A blank
// row stays as an empty line, and no newline follows the last row.
TEST(Clipboard, RowsAsTheGlyphsDrawnWithoutTrailingBlanks) {
    struct Case {
        std::vector<std::string> rows;
        std::string want;
    };
    const Case cases[] = {
        {{"\xDA\xC4\xBF", "\xB3 \xB3", "\xC0\xC4\xD9"}, "┌─┐\n│ │\n└─┘"},
        {{"ab  ", "  cd ", std::string("e\0\0", 3)}, "ab\n  cd\ne"},
        {{"   ", "x"}, "\nx"},
        {{"\x10\x11\x1E\x1F\xDD\xDE\x82"}, "►◄▲▼▌▐é"},
    };
    for (const Case& c : cases) EXPECT_EQ(host::clipboard_text(c.rows), c.want);
}

// ESC and BEL inside a row are turned into their glyphs before encoding.
TEST(Clipboard, TheSequenceHoldsOnlyTheTextInBase64) {
    EXPECT_EQ(testsupport::escaped(host::clipboard_sequence({"hi", "\x1b]0;x\a"})),
              testsupport::escaped("\x1b]52;c;" + host::base64("hi\n←]0;x•") + "\a"));
}

// A setting of "0" or "1" decides alone; otherwise a known TERM or a non-empty capability is
// enough.
TEST(Clipboard, WantedWhereTheTerminalTakesIt) {
    struct Case {
        const char* env;
        const char* term;
        const char* ms;
        bool want;
    };
    const Case cases[] = {
        {nullptr, "xterm-256color", "\x1b]52;%p1%s;%p2%s\a", true},
        {nullptr, "tmux-256color", "", true},
        {nullptr, "myterm", "\x1b]52;%p1%s;%p2%s\a", true},
        {"0", "xterm-256color", "\x1b]52;%p1%s;%p2%s\a", false},
        {"1", "xterm", "", true},
        {nullptr, "linux", "", false},
        {nullptr, "vt100", "", false},
        {nullptr, "dumb", "", false},
        {nullptr, nullptr, "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(host::clipboard_wanted(c.env, c.term, c.ms), c.want)
            << (c.env ? c.env : "-") << " " << (c.term ? c.term : "no TERM");
}

}  // namespace
