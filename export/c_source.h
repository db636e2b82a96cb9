// The design and its form as one C99 program for ncursesw: the pieces of the rows and
// the fields as two tables, the form as a function run_form() that other code may
// call, and a main that prints the answers as JSON. Every byte of the program is
// printable ASCII or a line feed.
#pragma once

#include <string>
#include <string_view>

#include "export/form_program.h"

namespace exporter {

std::string to_c_source(const FormProgram& program);

// A C wide string literal that gives text exactly: printable ASCII as it is (but \",
// \\, and \? after a "?", so that no trigraph forms), other characters below A0h as
// three-digit octal escapes, the rest as \uHHHH or \UHHHHHHHH.
std::string c_wide_string(std::u32string_view text);

// A field's key as a member of the struct of answers: as it is, or with "_" after it
// where C or the program's headers keep the name for themselves ("int", "errno").
std::string c_member_name(std::string_view key);

// A C string literal of printable ASCII for the bytes: the same rules, and every byte
// outside 20h..7Eh as a three-digit octal escape.
std::string c_string(std::string_view bytes);

}  // namespace exporter
