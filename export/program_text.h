// Helpers of the program writers: a program's template with its tables put in.
#pragma once

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace exporter {

using Fills = std::initializer_list<std::pair<std::string_view, std::string>>;

// The template with its tables and words put in. A line that holds a table's key (in
// a comment, "# @ROWS@") is replaced whole by the table's lines: what the rest of the
// line holds is the template's own stand-in, so that it is a program when read alone.
// A word's key (@NAME@) is replaced where it stands. One pass: a value is never
// searched again, so a design may hold a key's spelling. Each table's key stands on
// exactly one line of the template, else std::logic_error.
std::string fill_template(std::string_view text, Fills tables, Fills words);

// Items between open and close, separated by ", ", each line at most width long where
// an item allows it; a line goes on under the first item, indented by indent.
std::string wrapped(const std::vector<std::string>& items, std::string_view open, std::string_view close,
                    std::size_t indent, std::size_t width = 79);

// "1, 2, 3"
std::string number_list(const std::array<int, 16>& numbers);

}  // namespace exporter
