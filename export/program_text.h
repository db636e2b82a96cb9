// Helpers of the program writers: a program's template with its tables put in.
#pragma once

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace exporter {

using Fills = std::initializer_list<std::pair<std::string_view, std::string>>;

// The template with its tables and words put in. A line that holds a table's key (in
// a comment, "# @ROWS@") is replaced whole by the table's lines: what the rest of the
// line holds is the template's own stand-in, so that it is a program when read alone.
// A word's key (@NAME@) is replaced where it stands. One pass: a value is never
// searched again, so a design may hold a key's spelling. Each table's key stands on
// exactly one line of the template, else std::logic_error.
std::string fill_template(std::string_view text, Fills tables, Fills words);

// "1, 2, 3"
std::string number_list(const std::array<int, 16>& numbers);

}  // namespace exporter
