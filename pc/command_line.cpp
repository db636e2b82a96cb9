/*
 * Sorts a program's words into options and names in one pass, with help and version known to every
 * program. A fault is noted and the pass goes on, because a later request for help or version
 * overrides it. The names and values returned are views, so the text behind the arguments and the
 * option specs must outlive the CommandLine.
 */
#include "pc/command_line.h"

#include <algorithm>
#include <optional>

#include "pc/program_exit.h"

namespace pc {

namespace {

constexpr OptionSpec kHelp{"--help", "-h"};
constexpr OptionSpec kVersion{"--version"};

// A lone "-" is a name, but "-5" counts as an option unless it is taken as a value or follows
// "--".
bool names_option(std::string_view word) { return word.size() >= 2 && word[0] == '-'; }

// The built-in options are looked up first, so a program's own "-h" is never reached. The caller
// recognises them by the address returned.
const OptionSpec* find_option(std::span<const OptionSpec> options, std::string_view name) {
    for (const OptionSpec* o : {&kHelp, &kVersion})
        if (name == o->name || name == o->short_name) return o;
    const auto it = std::find_if(options.begin(), options.end(), [&](const OptionSpec& o) {
        return name == o.name || (!o.short_name.empty() && name == o.short_name);
    });
    return it == options.end() ? nullptr : &*it;
}

}  // namespace

CommandLine read_command_line(std::span<const std::string_view> args, std::span<const OptionSpec> options) {
    CommandLine line;
    std::optional<std::string> fault;  // the first; help or version still win over it
    const auto fail = [&](std::string message) {
        if (!fault) fault = std::move(message);
    };
    bool options_ended = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view word = args[i];
        if (word == "--" && !options_ended) {
            options_ended = true;
            continue;
        }
        if (options_ended || !names_option(word)) {
            line.names.push_back(word);
            continue;
        }
        std::string_view name = word;
        std::optional<std::string_view> value;
        // Only the first "=" splits: "--title=a=b" has the value "a=b". "--title=" has an empty
        // value, which still counts as given, so the next word is not taken. A word with a single
        // "-" is looked up whole.
        if (const auto eq = word.find('='); word.starts_with("--") && eq != std::string_view::npos) {
            name = word.substr(0, eq);
            value = word.substr(eq + 1);
        }
        const OptionSpec* known = find_option(options, name);
        if (known == nullptr) {
            fail("unknown option " + std::string(name));
            continue;
        }
        if (known->takes_value && !value) {
            if (i + 1 >= args.size()) {
                fail(std::string(name) + " needs a value");
                continue;
            }
            // Stepping i here keeps the loop from reading the value as a word of its own, even
            // when it is "--".
            value = args[++i];
        }
        // This comes before the test for help, so "--help=x" is a fault and asks for nothing.
        if (!known->takes_value && value) {
            fail(std::string(name) + " takes no value");
            continue;
        }
        if (known == &kHelp || known == &kVersion) {
            if (line.asked == CommandLine::Asked::nothing)
                line.asked = known == &kHelp ? CommandLine::Asked::help : CommandLine::Asked::version;
            continue;
        }
        line.options.push_back({known->name, value.value_or(std::string_view())});
    }
    if (fault && line.asked == CommandLine::Asked::nothing) throw UsageError(*fault);
    return line;
}

std::vector<std::string> command_words(int argc, char** argv) {
    std::vector<std::string> words;
    for (int i = 1; i < argc; ++i) words.emplace_back(argv[i]);
    if (words.size() > static_cast<std::size_t>(kMaxCommandWords)) throw ProgramExit{255, "\nTOO MANY ARGS\n"};
    return words;
}

std::vector<std::string_view> arguments(int argc, char** argv) {
    // With argc 0 the range starts and ends at argv and is empty; with argc 3 it holds two words.
    return std::vector<std::string_view>(argv + std::min(argc, 1), argv + argc);
}

}  // namespace pc
