/*
 * Turns the form runner into a command by handing the host's entry point the arguments, the texts
 * to print and a callback that runs the form.
 */
#include "formrun/formrun.h"
#include "host/terminal_run.h"

namespace {
// Nothing here enforces this text, so a change to the runner's keys, files or message row must be
// repeated in it.
constexpr const char* kHelp =
    "usage: formrun NAME\n"
    "\n"
    "Fills in the form NAME (a base name without suffix): shows NAME.scr, draws the\n"
    "fields listed in NAME.dfd in their colours, reads one answer per field from the\n"
    "standard input and writes the answers, one per line, to NAME.dat.\n"
    "At a terminal each answer is typed in its field (Backspace corrects, Enter ends\n"
    "it, Ctrl-Z ends the input); a field takes no more characters than it has cells.\n"
    "With NAME.fields beside the design each answer is checked when Enter ends it;\n"
    "a refused one is named on row 25 and its field asked again.\n"
    "From a script: formrun NAME < answers > transcript\n";
}  // namespace

int main(int argc, char** argv) {
    // The callback's words exclude the program name: "formrun ORDER" should arrive as {"ORDER"}.
    return host::program_main(argc, argv, "formrun", kHelp, "formrun: no design name\n",
                              [](const std::vector<std::string>& words) { formrun::formrun(words); });
}
