// How a fuzz input is cut up: into parts at a separator (a file, then another, then
// the keys), and a part of key bytes into whole keys.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

// Between the parts of an input. Rare in every kind of file the targets read, and
// short enough for the fuzzer to make or keep.
inline constexpr std::string_view kSeparator = "\n%%\n";

// The input as text.
std::string_view as_text(const std::uint8_t* data, std::size_t size);

// Exactly `count` parts: the last one takes the rest (separators and all), missing ones
// are empty.
std::vector<std::string_view> split_parts(std::string_view input, std::size_t count);

// The parts joined again, for a seed maker or a test of a target.
std::string join_parts(std::span<const std::string_view> parts);

// The DOS bytes of at most max_keys whole keys: an extended key (0 and its scan code)
// counts as one, and a 0 at the very end, which has no scan code, is left off. With
// no_slash, the ordinary key '/' is left off too.
std::string whole_keys(std::string_view bytes, std::size_t max_keys, bool no_slash = false);

}  // namespace fuzz
