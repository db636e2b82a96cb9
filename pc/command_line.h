// The start of every program: the words of its command line, and the two options that
// only print (help and version).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pc {

inline constexpr int kMaxCommandWords = 30;

// When the first word is -h, --help or --version: the text to print on the standard
// output before exiting with status 0. The shell has already split the words at blanks
// and tabs; each argument is one word.
std::optional<std::string> info_option_text(int argc, char** argv, std::string_view program,
                                            std::string_view help_text);

// The words after the program name. More than 30 end the program with a new line and
// "TOO MANY ARGS" on the standard error output (exit status 255).
std::vector<std::string> command_words(int argc, char** argv);

}  // namespace pc
