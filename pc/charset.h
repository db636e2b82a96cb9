// The character generator of the PC: the glyph of every code page 437 byte, given as a
// Unicode code point, including the pictures of the control bytes 01h..1Fh and 7Fh.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pc {

// Entry 0 is U+0000; a display shows it as a blank.
extern const std::array<char32_t, 256> kCp437;

inline char32_t cp437_to_unicode(std::uint8_t b) { return kCp437[b]; }

// The byte whose glyph is the code point, if code page 437 has one.
std::optional<std::uint8_t> unicode_to_cp437(char32_t cp);

// The byte a character of today's text takes on the PC's screen: its own glyph where
// code page 437 has it (box lines, blocks and shades included), else the nearest one
// (a rounded or heavy box line as the light one, a curly quote as a straight one, a
// dash as "-", an accented letter as its base letter), else "?". One table for every
// reader of outside text, so a paste and an import agree.
std::uint8_t unicode_to_cp437_nearest(char32_t cp);

// Characters that take no cell of their own: combining marks, zero-width spaces and
// joiners, the byte order mark and variation selectors.
bool takes_no_cell(char32_t cp);

// A letter's byte with a combining mark that follows it (U+0300..036F), as text in
// decomposed form (e + U+0301, as macOS writes names) spells é: the byte of the letter
// with its accent where code page 437 has one, else the letter's byte as it was.
std::uint8_t with_combining_mark(std::uint8_t letter, char32_t mark);
constexpr bool is_combining_mark(char32_t cp) { return cp >= 0x0300 && cp <= 0x036F; }

// Characters a terminal shows two cells wide: the wide and full-width ones of East
// Asian scripts, and emoji.
bool takes_two_cells(char32_t cp);

// UTF-8 encoding of one code point.
std::string utf8_encode(char32_t cp);

// Decodes the code point at the front of s and removes its bytes; nullopt on invalid
// UTF-8 (one byte is removed then): a stray or missing continuation byte, an overlong
// form, a surrogate or a code point above U+10FFFF.
std::optional<char32_t> utf8_decode_front(std::string_view& s);

}  // namespace pc
