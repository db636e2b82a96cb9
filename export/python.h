// The design and its form as one Python 3 program (standard library only, curses): the
// rows and the fields as two tables, then functions that draw them on the terminal and
// run the form, and a main that prints the answers as JSON. Every byte of the program
// is printable ASCII or a line feed.
#pragma once

#include <string>
#include <string_view>

#include "export/form_program.h"

namespace exporter {

std::string to_python(const FormProgram& program);

// A Python string literal in double quotes that gives text exactly: printable ASCII as
// it is (but \" and \\), anything else as \xHH, \uHHHH or \UHHHHHHHH.
std::string python_string(std::u32string_view text);

}  // namespace exporter
