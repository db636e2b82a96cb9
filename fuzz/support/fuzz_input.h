// How a fuzz input is cut up: into parts at a separator (a file, then another, then
// the keys), and a part of key bytes into whole keys and mouse events for the host.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/scripted_host.h"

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

// Byte 0 begins an extended key, its scan code next; after 0 this scan code, three
// more bytes are a mouse event instead: the action and button (action + 3 x button,
// each in the order of its enum), then the row and the column, each taken modulo the
// screen's and counted from 0.
inline constexpr std::uint8_t kMouseScan = 0xFF;

// Queues at most max_inputs whole keys and mouse events: a 0 at the very end, which has
// no scan code, or a mouse event cut short are left off. With no_slash, the ordinary
// key '/' is left off too.
void type_script(host::ScriptedHost& host, std::string_view bytes, std::size_t max_inputs, bool no_slash = false);

}  // namespace fuzz
