// A paste from the terminal in bracketed-paste mode: the terminal sends ESC [ 200 ~, the
// pasted text, then ESC [ 201 ~. The text is UTF-8; it becomes lines of code page 437
// bytes and tab stops for the program (pc/paste.h): each character as its own glyph or
// the nearest (pc::unicode_to_cp437_nearest), CR, LF or CR LF ending a line, other
// control characters and the marks that take no cell dropped, a byte that is no UTF-8
// as "?". Free of any terminal, so that it can be tested on its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "pc/paste.h"

namespace host {

inline constexpr std::string_view kPasteOn = "\x1b[?2004h";
inline constexpr std::string_view kPasteOff = "\x1b[?2004l";
inline constexpr std::string_view kPasteStart = "\x1b[200~";
inline constexpr std::string_view kPasteEnd = "\x1b[201~";

// Never on the Linux console; otherwise where terminfo gives the terminal the mode
// (BE) or TERM names an xterm-like terminal.
bool paste_wanted(const char* term_env, std::string_view be);

// The bytes that follow the start marker, one at a time, up to the end marker.
class PasteDecoder {
public:
    // True when the byte completed the end marker: the paste is whole.
    bool take(std::uint8_t b);
    // What came before the end marker, or before the paste was cut short.
    pc::Paste finish();

private:
    void text_byte(std::uint8_t b);
    void character(char32_t cp);
    void invalid();
    void put(pc::PasteItem item);
    void line_end();

    std::size_t marker_ = 0;  // bytes of the end marker seen so far
    std::uint8_t sequence_[4] = {};  // a character's UTF-8 bytes not yet complete
    std::size_t have_ = 0, need_ = 0;
    bool after_cr_ = false;
    bool mark_may_follow_ = false;  // the last item put is a character a combining mark may join
    pc::Paste paste_;
};

}  // namespace host
