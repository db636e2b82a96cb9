// Helpers of the program writers: a program's fixed text with its tables put in.
#pragma once

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace exporter {

// The text with every placeholder replaced by its value, in one pass: a value is never
// searched again, so a design may hold a placeholder's spelling.
std::string fill_template(std::string_view text,
                          std::initializer_list<std::pair<std::string_view, std::string>> values);

// "1, 2, 3"
std::string number_list(const std::array<int, 16>& numbers);

}  // namespace exporter
