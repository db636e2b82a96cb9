/*
 * Turns argv into text to print or a list of owned words, and leaves printing and exiting to the
 * caller.
 */
#include "pc/command_line.h"

#include "pc/program_exit.h"

namespace pc {

std::optional<std::string> info_option_text(int argc, char** argv, std::string_view program,
                                            std::string_view help_text) {
    if (argc < 2) return std::nullopt;
    const std::string_view first = argv[1];
    if (first == "-h" || first == "--help") return std::string(help_text);
    // TP_VERSION must be a string literal, since it is joined to its neighbours at compile time.
    if (first == "--version") return std::string(program) + " " TP_VERSION "\n";
    return std::nullopt;
}

std::vector<std::string> command_words(int argc, char** argv) {
    std::vector<std::string> words;
    for (int i = 1; i < argc; ++i) words.emplace_back(argv[i]);
    // The program name is not counted: argc 31 gives 30 words and passes, argc 32 throws.
    if (words.size() > static_cast<std::size_t>(kMaxCommandWords)) throw ProgramExit{255, "\nTOO MANY ARGS\n"};
    return words;
}

}  // namespace pc
