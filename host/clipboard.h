// The terminal's clipboard, set with OSC 52 (ESC ] 52 ; c ; base64 BEL): the text of
// cells copied by the program, as the UTF-8 glyphs the frame writer draws, each row
// without its trailing blanks, rows joined by LF. Only that text goes out, in base64,
// so nothing in it can act on the terminal. Free of any terminal.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace host {

// Not with TEXTPAINTER_CLIPBOARD=0, never on the Linux console; otherwise where terminfo
// gives the terminal the capability (Ms) or TERM names an xterm-like terminal.
bool clipboard_wanted(const char* clipboard_env, const char* term_env, std::string_view ms);

// Rows of code page 437 bytes as the text above.
std::string clipboard_text(const std::vector<std::string>& rows);

// The whole sequence that puts the rows on the clipboard.
std::string clipboard_sequence(const std::vector<std::string>& rows);

std::string base64(std::string_view bytes);

}  // namespace host
