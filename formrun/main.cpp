#include <cstdio>

#include "formrun/formrun.h"
#include "host/terminal_run.h"
#include "pc/command_line.h"
#include "pc/program_exit.h"

namespace {
constexpr const char* kHelp =
    "usage: formrun NAME\n"
    "\n"
    "Fills in the form NAME (a base name without suffix): shows NAME.scr, draws the\n"
    "fields listed in NAME.dfd in their colours, reads one answer per field from the\n"
    "standard input and writes the answers, one per line, to NAME.dat.\n"
    "At a terminal each answer is typed in its field (Backspace corrects, Enter ends\n"
    "it, Ctrl-Z ends the input); a field takes no more characters than it has cells.\n"
    "From a script: formrun NAME < answers > transcript\n";
}  // namespace

int main(int argc, char** argv) {
    if (const auto text = pc::info_option_text(argc, argv, "formrun", kHelp)) {
        std::fputs(text->c_str(), stdout);
        return 0;
    }
    // Checked before the terminal is taken over, so the message lands on a clean one.
    std::vector<std::string> words;
    try {
        words = pc::command_words(argc, argv);
    } catch (const pc::ProgramExit& e) {
        std::fputs(e.stderr_text.c_str(), stderr);
        return e.status;
    }
    return host::run_main([&] { formrun::formrun(words); });
}
