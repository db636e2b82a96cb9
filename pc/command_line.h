// The start of every program: the words of its command line, read one way for all of
// them. Left to right: a word that names an option ("-" and at least one more
// character, not "--") is one of the program's options or -h, --help or --version;
// the value of an option that takes one follows its "=" (--row=5) or is the next word,
// whatever that word holds ("--title --help" is a title); "--" ends the options, every
// word after it is a name; every other word is a name.
#pragma once

#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace pc {

inline constexpr int kMaxCommandWords = 30;

// A command line that means nothing: the message, without the usage text.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct OptionSpec {
    std::string_view name;            // "--format"
    std::string_view short_name = {};  // "-f", or none
    bool takes_value = false;
};

struct OptionGiven {
    std::string_view name;  // the option's long name, whichever name was given
    std::string_view value;
};

struct CommandLine {
    enum class Asked { nothing, help, version };
    Asked asked = Asked::nothing;     // the first -h, --help or --version among the options
    std::vector<OptionGiven> options;  // in the order given
    std::vector<std::string_view> names;
};

// args without the program name. Help or version asked for wins over whatever else is
// wrong with the line; otherwise an unknown option, an option without its value or
// a value after the "=" of one that takes none is a UsageError.
CommandLine read_command_line(std::span<const std::string_view> args, std::span<const OptionSpec> options = {});

// The words after the program name. More than 30 end the program with a new line and
// "TOO MANY ARGS" on the standard error output (exit status 255). The shell has already
// split the words at blanks and tabs; each argument is one word.
std::vector<std::string> command_words(int argc, char** argv);

// argv without the program name.
std::vector<std::string_view> arguments(int argc, char** argv);

}  // namespace pc
