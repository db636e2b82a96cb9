/*
 * Turns curses key events into what a DOS program reads: one byte, a 0 with a scan code, or
 * nothing, perhaps with a ring. key_to_dos sends key codes to function_key and typed characters to
 * character. extra_key_sequences lists escape sequences with the codes they stand for; its codes
 * for Alt keys are made here and decoded in function_key, so the two must change together.
 * escape_delay_ms stands apart and reads only the setting it is given.
 */
#include "host/key_map.h"

#include <curses.h>

#include <charconv>
#include <string_view>
#include <vector>

#include "pc/charset.h"
#include "pc/key_codes.h"

namespace host {

namespace {

namespace k = pc::key;

// Several curses codes may share a scan code: KEY_HOME, KEY_A1 and KEY_FIND all give kHome.
struct ExtendedKey {
    int code;
    std::uint8_t scan;
};

// The keys that reach the program as 0 and their scan code.
constexpr ExtendedKey kExtended[] = {
    {KEY_HOME, k::kHome}, {KEY_UP, k::kUp}, {KEY_PPAGE, k::kPgUp}, {KEY_LEFT, k::kLeft}, {KEY_RIGHT, k::kRight},
    {KEY_END, k::kEnd}, {KEY_DOWN, k::kDown}, {KEY_NPAGE, k::kPgDn}, {KEY_IC, k::kIns}, {KEY_DC, k::kDel},
    {KEY_BTAB, k::kShiftTab},
    // The keypad's corners and centre, where terminfo names them.
    {KEY_A1, k::kHome}, {KEY_A3, k::kPgUp}, {KEY_B2, k::kKeypadCentre}, {KEY_C1, k::kEnd}, {KEY_C3, k::kPgDn},
    // VT220-style terminals send Find and Select from the keys marked Home and End.
    {KEY_FIND, k::kHome}, {KEY_SELECT, k::kEnd},
    {KEY_F(11), k::kF11}, {KEY_F(12), k::kF12},
};

// The count after the bytes tells a leading 0 that matters from a key that gives no bytes.
DosKey one(std::uint8_t b) { return DosKey{{b, 0}, 1, false}; }
DosKey extended(std::uint8_t scan) { return DosKey{{0, scan}, 2, false}; }
DosKey ring() { return DosKey{{}, 0, true}; }

DosKey function_key(int code) {
    // kLetterScan is indexed by place in the alphabet: kAltLetterBase + 2 is Alt-C and takes entry
    // 2.
    if (code >= kAltLetterBase && code < kAltLetterBase + 26) return extended(k::kLetterScan[code - kAltLetterBase]);
    if (code == kAltBackspace) return extended(k::kAltBackspace);
    if (code == KEY_ENTER) return one(k::kEnter);
    if (code == KEY_BACKSPACE) return extended(k::kBackspaceKey);
    // F1..F10 have consecutive scan codes, as ncurses numbers them.
    if (code >= KEY_F(1) && code <= KEY_F(10)) return extended(static_cast<std::uint8_t>(k::kF1 + code - KEY_F(1)));
    for (const ExtendedKey& e : kExtended)
        if (e.code == code) return extended(e.scan);
    return DosKey{};  // mouse, resize and keys the PC has not: nothing
}

DosKey character(char32_t c) {
    // Must come before the test for control characters, which would pass a lone 0, the mark that a
    // scan code follows.
    if (c == 0) return extended(k::kCtrlAt);  // Ctrl-@ is an extended key on the PC
    if (c == 127) return extended(k::kBackspaceKey);  // most terminals send DEL for Backspace
    if (c < 0x20) return one(static_cast<std::uint8_t>(c));  // Ctrl-letters, Tab, Enter, Esc
    if (const auto b = pc::unicode_to_cp437(c)) return one(*b);
    return ring();
}

std::vector<ExtraKeySequence> make_extra_sequences() {
    std::vector<ExtraKeySequence> v = {
        {"\x1b[A", KEY_UP},      {"\x1b[B", KEY_DOWN},    {"\x1b[C", KEY_RIGHT},  {"\x1b[D", KEY_LEFT},
        {"\x1bOA", KEY_UP},      {"\x1bOB", KEY_DOWN},    {"\x1bOC", KEY_RIGHT},  {"\x1bOD", KEY_LEFT},
        {"\x1b[H", KEY_HOME},    {"\x1b[F", KEY_END},     {"\x1bOH", KEY_HOME},   {"\x1bOF", KEY_END},
        {"\x1b[1~", KEY_HOME},   {"\x1b[4~", KEY_END},    {"\x1b[7~", KEY_HOME},  {"\x1b[8~", KEY_END},
        {"\x1b[2~", KEY_IC},     {"\x1b[3~", KEY_DC},     {"\x1b[5~", KEY_PPAGE}, {"\x1b[6~", KEY_NPAGE},
        {"\x1b[Z", KEY_BTAB},    {"\x1b\t", KEY_BTAB},    {"\x1b\x7f", kAltBackspace}, {"\x1b\b", kAltBackspace},
        {"\x1bOP", KEY_F(1)},    {"\x1bOQ", KEY_F(2)},    {"\x1bOR", KEY_F(3)},   {"\x1bOS", KEY_F(4)},
        {"\x1b[[A", KEY_F(1)},   {"\x1b[[B", KEY_F(2)},   {"\x1b[[C", KEY_F(3)},  {"\x1b[[D", KEY_F(4)},
        {"\x1b[[E", KEY_F(5)},   {"\x1b[11~", KEY_F(1)},  {"\x1b[12~", KEY_F(2)}, {"\x1b[13~", KEY_F(3)},
        {"\x1b[14~", KEY_F(4)},  {"\x1b[15~", KEY_F(5)},  {"\x1b[17~", KEY_F(6)}, {"\x1b[18~", KEY_F(7)},
        {"\x1b[19~", KEY_F(8)},  {"\x1b[20~", KEY_F(9)},  {"\x1b[21~", KEY_F(10)},
        {"\x1b[23~", KEY_F(11)}, {"\x1b[24~", KEY_F(12)},
    };
    static constexpr std::string_view kLower = "abcdefghijklmnopqrstuvwxyz";
    static constexpr std::string_view kUpper = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    // Static, so that an entry may point into it after the return. Only two of the three chars are
    // filled below; the third stays 0 and ends the string.
    static std::array<char[3], 52> texts{};
    for (int i = 0; i < 26; ++i) {
        texts[i][0] = texts[26 + i][0] = '\x1b';
        texts[i][1] = kLower[i];
        texts[26 + i][1] = kUpper[i];
        // Both cases of a letter get the same code: ESC c and ESC C both become kAltLetterBase +
        // 2.
        v.push_back({texts[i], kAltLetterBase + i});
        v.push_back({texts[26 + i], kAltLetterBase + i});
    }
    return v;
}

}  // namespace

DosKey key_to_dos(KeyEvent key) {
    if (key.function_key) return function_key(static_cast<int>(key.code));
    return character(static_cast<char32_t>(key.code));
}

std::span<const ExtraKeySequence> extra_key_sequences() {
    // Built on the first call and not changed afterwards, so the returned span stays valid.
    static const std::vector<ExtraKeySequence> v = make_extra_sequences();
    return v;
}

int escape_delay_ms(const char* escdelay_env) {
    constexpr int kDefault = 25;
    if (escdelay_env == nullptr || *escdelay_env == '\0') return kDefault;
    const std::string_view s = escdelay_env;
    int v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole text must be a number that fits an int: "50ms" stops at the m, "+5" does not parse
    // and "-5" is negative, so each gives the default, while "0" is taken as it is.
    if (ec != std::errc{} || end != s.data() + s.size() || v < 0) return kDefault;
    return v;
}

}  // namespace host
