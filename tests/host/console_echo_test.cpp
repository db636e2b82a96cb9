// What a command's output shows on the real terminal, read as the console driver reads it.
#include "host/console_echo.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/pc/ignored_sequences.h"

namespace {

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
