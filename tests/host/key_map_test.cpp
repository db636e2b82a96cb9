// The expected bytes here come from the terminals' and the PC's own documentation, not
// from the tables of key_map.cpp, so a wrong entry there shows up as a failure:
// - the sequences from xterm's "Xterm Control Sequences" (ctlseqs: the cursor keys in
//   normal and application mode, the editing keypad, the PC-style function keys), the
//   Linux console's and rxvt's own forms of Home, End and F1..F5, and terminfo's kcbt
//   of xterm for Shift-Tab (CSI Z);
// - the scan codes from the IBM PC keyboard scan-code table, in hex as it lists them
//   (the BIOS's extended codes 85h and 86h for F11 and F12).
#include "host/key_map.h"

#include "common/escaped.h"

#include <curses.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Bytes = std::vector<int>;

Bytes bytes_of(host::DosKey k) {
    Bytes b;
    for (int i = 0; i < k.count; ++i) b.push_back(k.bytes[i]);
    return b;
}

// An extended key as the PC delivers it: 0, then the scan code.
Bytes scan(int code) { return {0, code}; }

// The IBM table, by key.
constexpr int kHome = 0x47, kUp = 0x48, kPgUp = 0x49, kLeft = 0x4B, kCentre = 0x4C, kRight = 0x4D, kEnd = 0x4F,
              kDown = 0x50, kPgDn = 0x51, kIns = 0x52, kDel = 0x53, kShiftTab = 0x0F, kCtrlAt = 0x03,
              kAltBackspace = 0x0E;
// The Backspace key, which the PC gives as 08h like Ctrl-H, has a code that no PC key has.
constexpr int kBackspaceKey = 0xF0;
constexpr int kF[13] = {0, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F, 0x40, 0x41, 0x42, 0x43, 0x44, 0x85, 0x86};  // F1..F12

// The letter keys' scan codes follow the keyboard's rows: Q..P from 10h, A..L from 1Eh,
// Z..M from 2Ch.
std::map<char, int> letter_scan_codes() {
    std::map<char, int> codes;
    for (const auto& [row, first] : {std::pair<std::string_view, int>{"QWERTYUIOP", 0x10}, {"ASDFGHJKL", 0x1E},
                                     {"ZXCVBNM", 0x2C}})
        for (std::size_t i = 0; i < row.size(); ++i) codes[row[i]] = first + static_cast<int>(i);
    return codes;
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
        {"Up", fn(KEY_UP), scan(kUp)},
        {"Down", fn(KEY_DOWN), scan(kDown)},
        {"Left", fn(KEY_LEFT), scan(kLeft)},
        {"Right", fn(KEY_RIGHT), scan(kRight)},
        {"Home", fn(KEY_HOME), scan(kHome)},
        {"End", fn(KEY_END), scan(kEnd)},
        {"PgUp", fn(KEY_PPAGE), scan(kPgUp)},
        {"PgDn", fn(KEY_NPAGE), scan(kPgDn)},
        {"Ins", fn(KEY_IC), scan(kIns)},
        {"Del", fn(KEY_DC), scan(kDel)},
        {"Shift-Tab", fn(KEY_BTAB), scan(kShiftTab)},
        {"Alt-Backspace", fn(host::kAltBackspace), scan(kAltBackspace)},
        {"Find as Home", fn(KEY_FIND), scan(kHome)},
        {"Select as End", fn(KEY_SELECT), scan(kEnd)},
        {"keypad upper left as Home", fn(KEY_A1), scan(kHome)},
        {"keypad upper right as PgUp", fn(KEY_A3), scan(kPgUp)},
        {"keypad centre", fn(KEY_B2), scan(kCentre)},
        {"keypad lower left as End", fn(KEY_C1), scan(kEnd)},
        {"keypad lower right as PgDn", fn(KEY_C3), scan(kPgDn)},
        {"keypad Enter", fn(KEY_ENTER), {13}},
        {"KEY_BACKSPACE", fn(KEY_BACKSPACE), scan(kBackspaceKey)},
        {"Enter", ch(13), {13}},
        {"Esc", ch(27), {27}},
        {"DEL as Backspace", ch(127), scan(kBackspaceKey)},
        {"Ctrl-H", ch(8), {8}},
        {"Tab", ch(9), {9}},
        {"Ctrl-A", ch(1), {1}},
        {"Ctrl-C", ch(3), {3}},
        {"Ctrl-Z", ch(26), {26}},
        {"Ctrl-@", ch(0), scan(kCtrlAt)},
        {"Ctrl-backslash", ch(28), {28}},
        {"a", ch('a'), {'a'}},
        {"space", ch(' '), {' '}},
        {"tilde", ch('~'), {'~'}},
        {"e acute", ch(U'é'), {0x82}},
        {"pound", ch(U'£'), {0x9C}},
        {"box corner", ch(U'┌'), {0xDA}},
        {"smiley", ch(U'☺'), {0x01}},
        {"house", ch(U'⌂'), {0x7F}},
        {"nbsp", ch(U'\u00A0'), {0xFF}},
        {"mouse", fn(KEY_MOUSE), {}},
        {"resize", fn(KEY_RESIZE), {}},
        {"F13", fn(KEY_F(13)), {}},
        {"F20", fn(KEY_F(20)), {}},
    };
    for (const Case& c : cases) {
        const host::DosKey k = host::key_to_dos(c.key);
        EXPECT_EQ(bytes_of(k), c.expected) << c.name;
        EXPECT_FALSE(k.bell) << c.name;
    }
    for (int n = 1; n <= 12; ++n) EXPECT_EQ(bytes_of(host::key_to_dos(fn(KEY_F(n)))), scan(kF[n])) << "F" << n;
}

TEST(KeyMap, EveryCtrlLetterIsItsOwnByte) {
    for (char32_t c = 1; c <= 26; ++c) {
        const Bytes expected = c == 8 ? Bytes{8} : Bytes{static_cast<int>(c)};
        EXPECT_EQ(bytes_of(host::key_to_dos(ch(c))), expected) << static_cast<int>(c);
    }
}

TEST(KeyMap, AltLettersGiveTheLetterScanCodes) {
    const std::map<char, int> codes = letter_scan_codes();
    ASSERT_EQ(codes.size(), 26u);
    for (const auto& [letter, code] : codes)
        EXPECT_EQ(bytes_of(host::key_to_dos(fn(host::kAltLetterBase + (letter - 'A')))), scan(code)) << letter;
}

TEST(KeyMap, CharactersWithoutAGlyphRingTheBell) {
    for (const char32_t c : {U'中', U'€', U'\u0080', U'\U0001F600'}) {
        const host::DosKey k = host::key_to_dos(ch(c));
        EXPECT_TRUE(k.bell) << static_cast<std::uint32_t>(c);
        EXPECT_EQ(k.count, 0);
    }
}

// Every sequence the terminals send that the table is to hold, and the PC key it is.
std::map<std::string, Bytes> documented_sequences() {
    std::map<std::string, Bytes> seqs = {
        // xterm, cursor keys: normal mode CSI, application mode SS3.
        {"\x1b[A", scan(kUp)}, {"\x1b[B", scan(kDown)}, {"\x1b[C", scan(kRight)}, {"\x1b[D", scan(kLeft)},
        {"\x1b[H", scan(kHome)}, {"\x1b[F", scan(kEnd)},
        {"\x1bOA", scan(kUp)}, {"\x1bOB", scan(kDown)}, {"\x1bOC", scan(kRight)}, {"\x1bOD", scan(kLeft)},
        {"\x1bOH", scan(kHome)}, {"\x1bOF", scan(kEnd)},
        // xterm's editing keypad; CSI 1 ~ and CSI 4 ~ are the VT220's Find and Select,
        // which the Linux console sends for Home and End.
        {"\x1b[2~", scan(kIns)}, {"\x1b[3~", scan(kDel)}, {"\x1b[5~", scan(kPgUp)}, {"\x1b[6~", scan(kPgDn)},
        {"\x1b[1~", scan(kHome)}, {"\x1b[4~", scan(kEnd)},
        // rxvt's Home and End.
        {"\x1b[7~", scan(kHome)}, {"\x1b[8~", scan(kEnd)},
        // xterm's PC-style function keys.
        {"\x1bOP", scan(kF[1])}, {"\x1bOQ", scan(kF[2])}, {"\x1bOR", scan(kF[3])}, {"\x1bOS", scan(kF[4])},
        {"\x1b[15~", scan(kF[5])}, {"\x1b[17~", scan(kF[6])}, {"\x1b[18~", scan(kF[7])}, {"\x1b[19~", scan(kF[8])},
        {"\x1b[20~", scan(kF[9])}, {"\x1b[21~", scan(kF[10])}, {"\x1b[23~", scan(kF[11])}, {"\x1b[24~", scan(kF[12])},
        // rxvt's F1..F4.
        {"\x1b[11~", scan(kF[1])}, {"\x1b[12~", scan(kF[2])}, {"\x1b[13~", scan(kF[3])}, {"\x1b[14~", scan(kF[4])},
        // The Linux console's F1..F5.
        {"\x1b[[A", scan(kF[1])}, {"\x1b[[B", scan(kF[2])}, {"\x1b[[C", scan(kF[3])}, {"\x1b[[D", scan(kF[4])},
        {"\x1b[[E", scan(kF[5])},
        // Shift-Tab: xterm's CSI Z, and ESC Tab where Alt-Tab is all a terminal can send.
        {"\x1b[Z", scan(kShiftTab)}, {"\x1b\t", scan(kShiftTab)},
        // Alt-Backspace where Alt sends ESC first (xterm's metaSendsEscape): ESC, then
        // the terminal's Backspace byte, DEL or BS.
        {"\x1b\x7f", scan(kAltBackspace)}, {"\x1b\b", scan(kAltBackspace)},
    };
    // Alt and a letter: ESC, then the letter in either case.
    for (const auto& [letter, code] : letter_scan_codes()) {
        seqs[std::string("\x1b") + letter] = scan(code);
        seqs[std::string("\x1b") + static_cast<char>(letter - 'A' + 'a')] = scan(code);
    }
    return seqs;
}

TEST(KeyMap, ExtraSequencesAreTheDocumentedOnes) {
    const std::map<std::string, Bytes> documented = documented_sequences();
    const auto table = host::extra_key_sequences();
    std::map<std::string, Bytes> listed;
    for (const host::ExtraKeySequence& e : table) {
        EXPECT_FALSE(listed.contains(e.sequence)) << testsupport::escaped(e.sequence) << " twice: ncurses takes one meaning";
        listed[e.sequence] = bytes_of(host::key_to_dos(fn(e.code)));
    }
    for (const auto& [seq, bytes] : documented) {
        const auto it = listed.find(seq);
        if (it == listed.end()) {
            ADD_FAILURE() << "missing: " << testsupport::escaped(seq);
            continue;
        }
        EXPECT_EQ(it->second, bytes) << testsupport::escaped(seq);
    }
    for (const auto& [seq, bytes] : listed)
        EXPECT_TRUE(documented.contains(seq)) << "not a documented sequence: " << testsupport::escaped(seq);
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
