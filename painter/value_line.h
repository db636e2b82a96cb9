// A value typed on row 25 after a prompt, beginning with the value it has.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace painter {

// Characters typed go on the end, Backspace takes the last back, Ctrl-U empties the
// line; a control key, an extended key or a character past `max` rings the bell. Enter
// gives the line (code page 437), Esc nullopt: the value stays as it was. A line longer
// than row 25 has room for shows its end.
std::optional<std::string> edit_value(std::string_view prompt, std::string value, std::size_t max);

}  // namespace painter
