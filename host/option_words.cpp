/*
 * Splits command-line words into options and values without copying them, so the arguments must
 * outlive an OptionWord. The caller's index is held by reference and moves only when value() takes
 * the next word.
 */
#include "host/option_words.h"

#include <string>

namespace host {

Asked asked_for(std::span<const std::string_view> args) {
    for (const std::string_view a : args) {
        if (a == "--help" || a == "-h") return Asked::help;
        if (a == "--version") return Asked::version;
    }
    return Asked::nothing;
}

bool names_option(std::string_view word) { return word.size() >= 2 && word[0] == '-' && word != "--"; }

OptionWord::OptionWord(std::span<const std::string_view> args, std::size_t& i) : args_(args), i_(i), name_(args[i]) {
    // --row=5 becomes the name --row and the value 5; a word with a single dash keeps its "=" in
    // the name.
    if (const auto eq = name_.find('='); name_.starts_with("--") && eq != std::string_view::npos) {
        inline_value_ = name_.substr(eq + 1);
        name_ = name_.substr(0, eq);
    }
}

std::string_view OptionWord::value() {
    // An empty value, as in --row=, still counts as given.
    if (inline_value_) return *inline_value_;
    if (i_ + 1 >= args_.size()) throw UsageError(std::string(name_) + " needs a value");
    return args_[++i_];
}

void OptionWord::takes_no_value() const {
    if (inline_value_) throw UsageError(std::string(name_) + " takes no value");
}

}  // namespace host
