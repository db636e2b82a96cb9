/*
 * Reads blank-separated numbers off the front of a line, shortening the line with each one taken.
 */
#include "screen/text_util.h"

#include <algorithm>

namespace screen {

// For text of blanks alone the search gives npos, and erasing that many characters empties it.
void strip_leading_blanks(std::string& text) { text.erase(0, text.find_first_not_of(' ')); }

std::int32_t read_number(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    // Unsigned, because overflow is then defined: 4294967295 ends as -1.
    std::uint32_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = value * 10U + static_cast<std::uint32_t>(text[i] - '0');
    if (negative) value = 0U - value;
    return static_cast<std::int32_t>(value);
}

std::int32_t take_field_number(std::string& line) {
    constexpr std::size_t kTokenMax = 4;
    // "12 5 3" yields 12 and leaves "5 3"; "12345 6" yields 1234 and leaves "5 6".
    const std::size_t n = std::min({line.find(' '), line.size(), kTokenMax});
    const std::int32_t value = read_number(std::string_view(line).substr(0, n));
    std::fill_n(line.begin(), n, ' ');
    strip_leading_blanks(line);
    return value;
}

}  // namespace screen
