// The image converter: puts the header of a full 80 x 24 screen image in front of the
// cells of an old headerless image NAME.VRM and writes the result as NAME.NEW.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vrmconv {

// words: the command line after the program name; the first is the base name.
// Returns after a complete run; fatal errors unwind as pc::ProgramExit with status 255.
void vrmconv(const std::vector<std::string>& words);

// The fatal message of a command line without a name.
inline constexpr std::string_view kNoFileSpecified = "\nNO FILE SPECIFIED  ";

}  // namespace vrmconv
