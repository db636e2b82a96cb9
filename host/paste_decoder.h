// A paste from the terminal in bracketed-paste mode: the terminal sends ESC [ 200 ~, the
// pasted text, then ESC [ 201 ~. The text is UTF-8; it becomes lines of code page 437
// bytes and tab stops for the program (pc/paste.h), its characters the cells the one
// decoder of outside text gives (pc/utf8_cells.h): CR, LF or CR LF end a line, a tab is
// a tab stop, other control characters are dropped. Free of any terminal, so that it
// can be tested on its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "pc/paste.h"
#include "pc/utf8_cells.h"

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

    // What the decoder of outside text gives.
    void cell(std::uint8_t b);
    void join(std::uint8_t b);
    void control(char32_t cp);

private:
    void put(pc::PasteItem item);
    void line_end();

    std::size_t marker_ = 0;  // bytes of the end marker seen so far
    pc::Utf8Cells text_;
    bool after_cr_ = false;
    bool last_kept_ = false;  // the last cell given is in the paste, not dropped past its end
    pc::Paste paste_;
};

}  // namespace host
