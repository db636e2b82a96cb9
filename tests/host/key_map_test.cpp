#include "host/key_map.h"

#include <curses.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<int>;

Bytes bytes_of(host::DosKey k) {
    Bytes b;
    for (int i = 0; i < k.count; ++i) b.push_back(k.bytes[i]);
    return b;
}

struct Case {
    const char* name;
    host::KeyEvent key;
    Bytes expected;
};

host::KeyEvent fn(int code) { return {true, static_cast<std::uint32_t>(code)}; }
host::KeyEvent ch(char32_t c) { return {false, static_cast<std::uint32_t>(c)}; }

TEST(KeyMap, KeysGiveTheirDosBytes) {
    const Case cases[] = {
        {"Up", fn(KEY_UP), {0, 72}},          {"Down", fn(KEY_DOWN), {0, 80}},
        {"Left", fn(KEY_LEFT), {0, 75}},      {"Right", fn(KEY_RIGHT), {0, 77}},
        {"Home", fn(KEY_HOME), {0, 71}},      {"End", fn(KEY_END), {0, 79}},
        {"PgUp", fn(KEY_PPAGE), {0, 73}},     {"PgDn", fn(KEY_NPAGE), {0, 81}},
        {"Ins", fn(KEY_IC), {0, 82}},         {"Del", fn(KEY_DC), {0, 83}},
        {"Shift-Tab", fn(KEY_BTAB), {0, 15}}, {"Find as Home", fn(KEY_FIND), {0, 71}},
        {"Select as End", fn(KEY_SELECT), {0, 79}},
        {"F1", fn(KEY_F(1)), {0, 59}},        {"F5", fn(KEY_F(5)), {0, 63}},
        {"F10", fn(KEY_F(10)), {0, 68}},      {"F11", fn(KEY_F(11)), {0, 133}},
        {"keypad Enter", fn(KEY_ENTER), {13}}, {"KEY_BACKSPACE", fn(KEY_BACKSPACE), {8}},
        {"Enter", ch(13), {13}},              {"Esc", ch(27), {27}},
        {"DEL as Backspace", ch(127), {8}},   {"Ctrl-H", ch(8), {8}},
        {"Tab", ch(9), {9}},                  {"Ctrl-A", ch(1), {1}},
        {"Ctrl-C", ch(3), {3}},               {"Ctrl-Z", ch(26), {26}},
        {"Ctrl-@", ch(0), {0, 3}},            {"Ctrl-backslash", ch(28), {28}},
        {"a", ch('a'), {'a'}},                {"space", ch(' '), {' '}},
        {"tilde", ch('~'), {'~'}},            {"e acute", ch(U'é'), {0x82}},
        {"pound", ch(U'£'), {0x9C}},          {"box corner", ch(U'┌'), {0xDA}},
        {"smiley", ch(U'☺'), {0x01}},         {"house", ch(U'⌂'), {0x7F}},
        {"nbsp", ch(U'\u00A0'), {0xFF}},
        {"mouse", fn(KEY_MOUSE), {}},         {"resize", fn(KEY_RESIZE), {}},
        {"F20", fn(KEY_F(20)), {}},
    };
    for (const Case& c : cases) {
        const host::DosKey k = host::key_to_dos(c.key);
        EXPECT_EQ(bytes_of(k), c.expected) << c.name;
        EXPECT_FALSE(k.bell) << c.name;
    }
}

TEST(KeyMap, EveryCtrlLetterIsItsOwnByte) {
    for (char32_t c = 1; c <= 26; ++c) {
        const Bytes expected = c == 8 ? Bytes{8} : Bytes{static_cast<int>(c)};
        EXPECT_EQ(bytes_of(host::key_to_dos(ch(c))), expected) << static_cast<int>(c);
    }
}

TEST(KeyMap, AltLettersGiveTheLetterScanCodes) {
    // The PC's letter keys, A to Z.
    const int scan[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                          49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
    for (int i = 0; i < 26; ++i)
        EXPECT_EQ(bytes_of(host::key_to_dos(fn(host::kAltLetterBase + i))), (Bytes{0, scan[i]}))
            << static_cast<char>('A' + i);
}

TEST(KeyMap, CharactersWithoutAGlyphRingTheBell) {
    for (const char32_t c : {U'中', U'€', U'\u0080', U'\U0001F600'}) {
        const host::DosKey k = host::key_to_dos(ch(c));
        EXPECT_TRUE(k.bell) << static_cast<std::uint32_t>(c);
        EXPECT_EQ(k.count, 0);
    }
}

TEST(KeyMap, ExtraSequencesNameTheRightKeys) {
    struct Seq {
        std::string seq;
        Bytes expected;
    };
    const Seq cases[] = {
        {"\x1b[Z", {0, 15}},  {"\x1b\t", {0, 15}},  {"\x1bt", {0, 20}},   {"\x1bT", {0, 20}},
        {"\x1bq", {0, 16}},   {"\x1bm", {0, 50}},   {"\x1b[A", {0, 72}},  {"\x1b[D", {0, 75}},
        {"\x1b[1~", {0, 71}}, {"\x1b[4~", {0, 79}}, {"\x1b[2~", {0, 82}}, {"\x1b[3~", {0, 83}},
        {"\x1b[5~", {0, 73}}, {"\x1b[6~", {0, 81}}, {"\x1b[[A", {0, 59}}, {"\x1b[[E", {0, 63}},
        {"\x1bOP", {0, 59}},  {"\x1b[21~", {0, 68}},
    };
    const auto table = host::extra_key_sequences();
    for (const Seq& c : cases) {
        const auto it = std::find_if(table.begin(), table.end(), [&](const host::ExtraKeySequence& e) { return c.seq == e.sequence; });
        ASSERT_NE(it, table.end()) << "missing sequence for " << c.seq.substr(1);
        EXPECT_EQ(bytes_of(host::key_to_dos(fn(it->code))), c.expected) << c.seq.substr(1);
    }
    // Each sequence once: ncurses takes only one meaning per sequence.
    for (std::size_t i = 0; i < table.size(); ++i)
        for (std::size_t j = i + 1; j < table.size(); ++j) EXPECT_STRNE(table[i].sequence, table[j].sequence);
}

TEST(KeyMap, EscapeDelay) {
    struct D {
        const char* env;
        int expected;
    };
    for (const D d : {D{nullptr, 25}, D{"", 25}, D{"100", 100}, D{"0", 0}, D{"1000", 1000}, D{"abc", 25},
                      D{"-5", 25}, D{"10x", 25}, D{"99999999999", 25}})
        EXPECT_EQ(host::escape_delay_ms(d.env), d.expected) << (d.env ? d.env : "(unset)");
}

}  // namespace
