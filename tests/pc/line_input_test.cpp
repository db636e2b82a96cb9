/*
 * Types scripted keys, or sets a redirected input, on a scripted host, builds a machine on it and
 * checks what pc::read_line gives back. The keys must be queued before the read, and a later read
 * on the same machine goes on where the last one stopped. Typed lines are echoed on the machine's
 * video screen, at the console's cursor and in its colour, so those tests first place both with
 * escape sequences and then look at single cells. Redirected lines are not echoed.
 */
#include "pc/line_input.h"

#include <gtest/gtest.h>

#include "host/scripted_host.h"
#include "pc/machine.h"

namespace {

struct LineCase {
    const char* name;
    std::string keys;  // \0 starts an extended key
    // The most characters kept: "ABCDEF" with 3 gives "ABC", and the line still runs to its Enter.
    std::size_t max;
    std::string text;
    // True where CR or LF ended the line, false after Ctrl-Z or Ctrl-C, though the text typed so
    // far is still given.
    bool complete;
};

TEST(LineInput, AtTheConsole) {
    // Keys with a zero byte in them need the explicit length, or the string would end there. Some
    // literals are split because a hex escape would take a following B, C or D as a further digit.
    const LineCase cases[] = {
        {"enter at once", "\r", 10, "", true},
        {"plain", "abc\r", 10, "abc", true},
        {"backspace corrects", "AB\bX\r", 10, "AX", true},
        {"backspace at the start", "\b\bA\r", 10, "A", true},
        {"the Backspace key corrects as Ctrl-H does", std::string("AB\0\xF0X\r", 6), 10, "AX", true},
        {"beyond max is dropped", "ABCDEF\r", 3, "ABC", true},
        {"extended key is dropped", std::string("A\0\x48" "B\r", 5), 10, "AB", true},
        {"ctrl-z ends the input", "AB\x1a", 10, "AB", false},
        {"line feed ends the line", "Q\n", 10, "Q", true},
        {"ctrl-c breaks the line off", "AB\x03" "CD\r", 10, "AB", false},
    };
    for (const auto& c : cases) {
        host::ScriptedHost host;
        host.type(c.keys);
        pc::Machine m(host);
        const pc::LineInput in = pc::read_line(m, c.max);
        EXPECT_EQ(in.text, c.text) << c.name;
        EXPECT_EQ(in.complete, c.complete) << c.name;
        // Ctrl-Z leaves a line incomplete too, so this flag is what tells Ctrl-C from it.
        EXPECT_EQ(in.interrupted, c.keys.find('\x03') != std::string::npos) << c.name;
        EXPECT_TRUE(host.transcript.empty()) << c.name << ": the echo is the console's, not the output's";
    }
}

TEST(LineInput, EchoIsDrawnAtTheCursorInTheConsoleColour) {
    host::ScriptedHost host;
    host.type("AB\bC\x01\r");
    pc::Machine m(host);
    // Bold yellow (6 + 8 = Eh) on blue (1) makes the attribute 1Eh expected below.
    m.console().write("\x1b[5;10H\x1b[1;33;44m");
    // C takes the cell that Backspace freed from B. The byte 01h is one character of the text but
    // two cells on the screen, ^ and A.
    EXPECT_EQ(pc::read_line(m, 10).text, "AC\x01");
    const auto& v = m.video();
    EXPECT_EQ(v.cell(5, 10), (pc::Cell{'A', 0x1E}));
    EXPECT_EQ(v.cell(5, 11), (pc::Cell{'C', 0x1E}));
    EXPECT_EQ(v.cell(5, 12), (pc::Cell{'^', 0x1E}));
    EXPECT_EQ(v.cell(5, 13), (pc::Cell{'A', 0x1E}));
    EXPECT_EQ(v.cursor_row, 6);  // Enter echoes CR LF
    EXPECT_EQ(v.cursor_col, 1);
}

// A hidden answer: the text is what was typed, the screen shows one mask a character,
// a control character and Backspace's take-back included.
TEST(LineInput, AMaskEchoesInPlaceOfEachCharacter) {
    host::ScriptedHost host;
    // The first Backspace takes back 01h, the next two X and w, which leaves p before y and 9.
    host.type("pw\x01\bX\b\by9\r");
    pc::Machine m(host);
    m.console().write("\x1b[3;5H\x1b[0;30;47m");
    int first_keys = 0;
    const pc::LineInput in = pc::read_line(m, 10, {.mask = '*', .first_key = [&] { ++first_keys; }});
    EXPECT_EQ(in.text, "py9");
    EXPECT_EQ(first_keys, 1);
    const auto& v = m.video();
    // Had Backspace taken back two cells for the masked control character (as for its
    // ^A), the y and 9 would stand one cell further left.
    for (int col = 5; col <= 7; ++col) EXPECT_EQ(v.cell(3, col), (pc::Cell{'*', 0x70})) << col;
    // No more than three characters stand at once, so column 8 is never reached and keeps its 07h
    // blank.
    EXPECT_EQ(v.cell(3, 8), (pc::Cell{' ', 0x07}));
}

// The first key's hook runs before that key's echo, once, also for a line of Enter
// alone; redirected, no key comes and it never runs.
TEST(LineInput, TheFirstKeyHookRunsBeforeItsEcho) {
    host::ScriptedHost host;
    // The second Enter is left for the second read, which gets an empty line.
    host.type("ab\r\r");
    pc::Machine m(host);
    m.console().write("\x1b[2;1H");
    const auto hook = [&] {
        EXPECT_EQ(m.video().cell(2, 1).ch, ' ') << "nothing echoed yet";
        // The hook must put the cursor back itself, as the echo goes wherever the cursor then is.
        m.console().write("\x1b[25;1HHELP\x1b[2;1H");
    };
    EXPECT_EQ(pc::read_line(m, 10, {.first_key = hook}).text, "ab");
    EXPECT_EQ(m.video().cell(25, 1).ch, 'H');
    EXPECT_EQ(m.video().cell(2, 1).ch, 'a');
    int calls = 0;
    EXPECT_EQ(pc::read_line(m, 10, {.first_key = [&] { ++calls; }}).text, "");
    EXPECT_EQ(calls, 1);

    host::ScriptedHost redirected;
    redirected.set_stdin("line\n");
    pc::Machine r(redirected);
    EXPECT_EQ(pc::read_line(r, 10, {.mask = '*', .first_key = [&] { ++calls; }}).text, "line");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(r.video().cell(1, 1).ch, ' ') << "no echo";
}

TEST(LineInput, BellForExtendedKeysAndOverflow) {
    host::ScriptedHost host;
    // The extended key rings once. A fills the one place there is, and B rings for the overflow.
    host.type(std::string("\0\x50" "AB\r", 5));
    pc::Machine m(host);
    pc::read_line(m, 1);
    EXPECT_EQ(host.bells, 2);
}

TEST(LineInput, RedirectedInputGivesLinesWithoutEcho) {
    host::ScriptedHost host;
    host.set_stdin("first\nsecond line is long\nlast");
    pc::Machine m(host);
    EXPECT_EQ(pc::read_line(m, 10).text, "first");
    // The rest of a cut line is dropped up to its line feed, so the next read begins at "last" and
    // not at " line is long".
    const pc::LineInput cut = pc::read_line(m, 6);
    EXPECT_EQ(cut.text, "second");
    EXPECT_TRUE(cut.complete);
    const pc::LineInput last = pc::read_line(m, 10);
    EXPECT_EQ(last.text, "last");
    // The input ended without a line feed, so the text counts but the line is not complete.
    EXPECT_FALSE(last.complete);
    const pc::LineInput none = pc::read_line(m, 10);
    EXPECT_EQ(none.text, "");
    EXPECT_FALSE(none.complete);
}

TEST(LineInput, A1AhEndsARedirectedInput) {
    host::ScriptedHost host;
    // The literal is split so that d is not read as a digit of the escape.
    host.set_stdin("ab\nc\x1a" "d\nxy\n");
    pc::Machine m(host);
    EXPECT_EQ(pc::read_line(m, 10).text, "ab");
    const pc::LineInput cut = pc::read_line(m, 10);
    EXPECT_EQ(cut.text, "c");
    EXPECT_FALSE(cut.complete);
    const pc::LineInput after = pc::read_line(m, 10);
    EXPECT_EQ(after.text, "") << "the rest of the input is past its end";
    EXPECT_FALSE(after.complete);
    EXPECT_EQ(m.video().cell(1, 1).ch, 0x20);
}

}  // namespace
