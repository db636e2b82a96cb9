// The keys of a real terminal, as ncurses reports them, turned into the DOS key bytes
// of the PC keyboard: an extended key is 0 and its scan code. Kept free of any
// terminal so that the table can be tested on its own.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace host {

// What one wget_wch returned: a key code (KEY_UP, KEY_F(1), ... or one of the codes
// defined below) or a typed character.
struct KeyEvent {
    bool function_key = false;
    std::uint32_t code = 0;
};

struct DosKey {
    std::array<std::uint8_t, 2> bytes{};
    int count = 0;      // 0: the key gives the program nothing
    bool bell = false;  // a character the PC keyboard cannot type: ring instead
};

DosKey key_to_dos(KeyEvent key);

// Key codes of our own, above those of ncurses, for the sequences it does not know:
// Alt-letters (ESC at once followed by the letter) and Alt-Backspace (ESC followed by
// the terminal's Backspace byte, DEL or BS).
inline constexpr int kAltLetterBase = 0x1000;  // + 0 for Alt-A ... + 25 for Alt-Z
inline constexpr int kAltBackspace = kAltLetterBase + 26;
// The start of a mouse report in the SGR encoding, ESC [ <, where terminfo's mouse key
// (kmous) is another sequence; its rest is read as typed characters (host/mouse_report.h).
inline constexpr int kSgrMouseKey = 0x1100;
// The markers around a paste in bracketed-paste mode (host/paste_decoder.h).
inline constexpr int kPasteStartKey = 0x1101;
inline constexpr int kPasteEndKey = 0x1102;

// Sequences that terminals send but terminfo may not name for this terminal: the
// normal-mode cursor keys, the Linux console and rxvt editing and function keys,
// ESC TAB for Shift-Tab, ESC followed by a letter or Backspace for Alt. Given to ncurses at start-up
// wherever they do not clash with the terminal's own keys.
struct ExtraKeySequence {
    const char* sequence;
    int code;
};
std::span<const ExtraKeySequence> extra_key_sequences();

// Milliseconds ncurses waits after ESC for the rest of a sequence: the ESCDELAY
// variable when it holds a number, else short enough that Esc alone reacts at once.
int escape_delay_ms(const char* escdelay_env);

}  // namespace host
