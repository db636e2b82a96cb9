// An Attribute byte as the texts that carry colours: colour words a person reads
// ("low white black"); the ANSI select-graphic-rendition escape text made from such
// words; and dBASE's colour text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace screen {

enum class AnsiStyle { combined, separate };

// Modifiers ("low " or "high ", "under " for a blue foreground, "blink "), the
// foreground word, a blank, the background word. Always lower case.
std::string attribute_to_colour_spec(std::uint8_t attribute);

// Reads modifier words, a foreground and a background word (by prefix, without regard
// to case) and writes their codes. combined: ESC[m;...;fg;bgm. separate: one ESC[codem
// per code. Unrecognised words give foreground 0 and background 40. With nothing after
// the modifiers no colour codes follow, and the combined text is left without its m.
std::string colour_spec_to_ansi(std::string_view text, AnsiStyle style);

// The escape text of an Attribute: colour_spec_to_ansi of its colour words.
std::string attribute_to_ansi(std::uint8_t attribute, AnsiStyle style);

// dBASE's colour of an Attribute, "fg[+][*]/bg": + for intensity, * for blink.
std::string dbase_colour_text(std::uint8_t attribute);

}  // namespace screen
