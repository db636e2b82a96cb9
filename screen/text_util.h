// Small text operations of the readers of field lists (the form runner and the
// painter's list menu), which take their numbers one after another from a line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace screen {

// Removes the leading blanks of text in place; only the blank character, not tabs.
void strip_leading_blanks(std::string& text);

// Leading blanks and tabs skipped, an optional "-" or "+", then decimal digits up to
// the first other character; no digits give 0. Wraps instead of overflowing, so the
// low bits that callers keep are those of the written value.
std::int32_t read_number(std::string_view text);

// The next number of a field-list line: at most four characters from the start of the
// line, up to a blank, are blanked out in the line and read with read_number; then the
// line loses its leading blanks, so the next number begins it. Tabs are not
// separators, and a longer run of digits leaves its rest as the next number.
std::int32_t take_field_number(std::string& line);

}  // namespace screen
