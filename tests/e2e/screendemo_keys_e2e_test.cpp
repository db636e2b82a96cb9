// The byte sequences a terminal sends for each key, typed into screendemo, and the DOS
// bytes it shows for them.
#include <chrono>

#include "demo_terminal.h"

namespace {

using e2e::DemoTerminal;

TEST(DemoKeys, TerminalSequencesBecomeDosBytes) {
    struct Case {
        const char* name;
        std::string sequence;
        const char* shown;
    };
    const Case cases[] = {
        // xterm in keypad-transmit mode, as ncurses sets it
        {"Up", "\x1bOA", "0 72"},       {"Down", "\x1bOB", "0 80"},      {"Right", "\x1bOC", "0 77"},
        {"Left", "\x1bOD", "0 75"},     {"Home", "\x1bOH", "0 71"},      {"End", "\x1bOF", "0 79"},
        {"PgUp", "\x1b[5~", "0 73"},    {"PgDn", "\x1b[6~", "0 81"},     {"Ins", "\x1b[2~", "0 82"},
        {"Del", "\x1b[3~", "0 83"},     {"F1", "\x1bOP", "0 59"},        {"F10", "\x1b[21~", "0 68"},
        {"Shift-Tab", "\x1b[Z", "0 15"},
        // other terminals: the Linux console and normal cursor mode
        {"Shift-Tab as ESC TAB", "\x1b\t", "0 15"}, {"Up, normal mode", "\x1b[A", "0 72"},
        {"Home, Linux console", "\x1b[1~", "0 71"}, {"End, Linux console", "\x1b[4~", "0 79"},
        {"F1, Linux console", "\x1b[[A", "0 59"},
        {"Alt-T", "\x1bt", "0 20"},     {"Alt-Q", "\x1bq", "0 16"},      {"Alt-M", "\x1bm", "0 50"},
        {"Enter", "\r", "13"},          {"Tab", "\t", "9"},              {"Backspace", "\x7f", "0 240"},
        {"Ctrl-H", "\b", "8"},          {"Ctrl-A", "\x01", "1"},         {"Ctrl-C", "\x03", "3"},
        {"Ctrl-Z", "\x1a", "26"},       {"e acute", "\xc3\xa9", "130"},  {"box corner", "\xe2\x94\x8c", "218"},
        {"letter", "A", "65"},
    };
    DemoTerminal demo;
    ASSERT_TRUE(demo.wait_for_demo()) << demo.screen().screen_text();
    for (const Case& c : cases) EXPECT_EQ(demo.key_bytes(c.sequence), std::string(" Key bytes: ") + c.shown) << c.name;
}

TEST(DemoKeys, LoneEscReactsWithoutWaitingForMore) {
    DemoTerminal demo;
    ASSERT_TRUE(demo.wait_for_demo());
    demo.term().send("z");
    ASSERT_TRUE(demo.term().wait_until([&] { return demo.key_line() == " Key bytes: 122"; }));
    demo.term().send("\x1b");
    // The answer comes within the escape delay; ncurses's own default of a second
    // would leave the screen still for longer than this quiet period.
    demo.term().settle(std::chrono::milliseconds(700));
    EXPECT_EQ(demo.key_line(), " Key bytes: 27");
    // A letter typed after that is a key of its own, not Alt.
    demo.term().send("t");
    ASSERT_TRUE(demo.term().wait_until([&] { return demo.key_line() != " Key bytes: 27"; }));
    EXPECT_EQ(demo.key_line(), " Key bytes: 116");
}

TEST(DemoKeys, EscDelayFromTheEnvironment) {
    // With a long delay, ESC and a letter sent apart still make one Alt key.
    DemoTerminal demo({"ESCDELAY=60000"});
    ASSERT_TRUE(demo.wait_for_demo());
    demo.term().send("\x1b");
    demo.term().settle(std::chrono::milliseconds(300));
    EXPECT_EQ(demo.key_line(), " Key bytes:");
    demo.term().send("t");
    ASSERT_TRUE(demo.term().wait_until([&] { return demo.key_line() != " Key bytes:"; }));
    EXPECT_EQ(demo.key_line(), " Key bytes: 0 20");
}

TEST(DemoKeys, CharacterWithoutAGlyphRingsTheBell) {
    DemoTerminal demo;
    ASSERT_TRUE(demo.wait_for_demo());
    demo.term().settle();
    const int bells = demo.screen().bells();
    demo.term().send("\xe4\xb8\xad");  // a CJK character: code page 437 has none
    ASSERT_TRUE(demo.term().wait_until([&] { return demo.screen().bells() > bells; }));
    EXPECT_EQ(demo.key_line(), " Key bytes:");  // the program got nothing
}

}  // namespace
