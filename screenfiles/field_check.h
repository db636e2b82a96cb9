// An answer typed into a field, checked against the field's properties: taken as the
// value the field holds, or refused with the text row 25 shows. One check for every
// form that runs on the PC, so a form says alike what it takes and what it refuses.
//
// All texts here are code page 437, as typed and as NAME.dat holds them; the UTF-8 of
// NAME.fields (pictures, choices, messages) is taken as its nearest glyphs.
#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "screenfiles/field_props.h"

namespace screenfiles {

struct Accepted {
    std::string value;  // the field's text in NAME.dat
};
struct Refused {
    std::string message;  // what row 25 says
};
using AnswerCheck = std::variant<Accepted, Refused>;

// typed: one whole answer, as a line without its end. length: the field's cells.
AnswerCheck check_answer(const FieldProps& props, int length, std::string_view typed);

// The field before anything is typed: the picture's literals in their cells, blanks at
// its input positions and after it; length cells.
std::string empty_field(const FieldProps& props, int length);

// An accepted value as its field shows it: a check box's yes as X and its no as a
// blank, a hidden value as one "*" for each of its characters.
std::string shown_value(const FieldProps& props, std::string_view value);

// UTF-8 as the PC's screen shows it: each character its nearest glyph, an accent after
// a letter joined to it where code page 437 has the pair, characters that take no cell
// left out.
std::string cp437_glyphs(std::string_view utf8);
// The same to be printed through the console: a glyph the console acts on (the bullet
// 07h, the arrows 1Ah and 1Bh, ...) as its stand-in (console_stand_in).
std::string cp437_text(std::string_view utf8);

}  // namespace screenfiles
