// The command lines of vrmexport and vrmimport, read as GNU programs read theirs:
// --help, -h or --version anywhere asks for that alone, and an option's value follows
// its "=" (--row=5) or is the next word.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <stdexcept>
#include <string_view>

namespace host {

// A command line that means nothing: the message, without the usage text.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

enum class Asked { nothing, help, version };

// What the first --help, -h or --version of args asks for.
Asked asked_for(std::span<const std::string_view> args);

// A word that names an option: "-" and at least one more character, and not "--".
bool names_option(std::string_view word);

// The option that args[i] names, and its value when asked for: after its "=", or else
// the next word, which i then moves past.
class OptionWord {
public:
    OptionWord(std::span<const std::string_view> args, std::size_t& i);
    std::string_view name() const { return name_; }
    std::string_view value();     // a UsageError "NAME needs a value" when there is none
    void takes_no_value() const;  // a UsageError "NAME takes no value" after an "="

private:
    std::span<const std::string_view> args_;
    std::size_t& i_;
    std::string_view name_;
    std::optional<std::string_view> inline_value_;
};

}  // namespace host
