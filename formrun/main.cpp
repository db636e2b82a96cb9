#include <cstdio>

#include "formrun/formrun.h"
#include "host/terminal_run.h"
#include "pc/command_line.h"

namespace {
constexpr const char* kHelp =
    "Usage: formrun NAME\n"
    "Fills in the form NAME: shows NAME.scr, draws the fields listed in NAME.dfd,\n"
    "reads one answer per field from the standard input and writes the answers,\n"
    "one per line, to NAME.dat.\n"
    "  -h, --help     show this text and exit\n"
    "      --version  show the version and exit\n";
}  // namespace

int main(int argc, char** argv) {
    if (const auto text = pc::info_option_text(argc, argv, "formrun", kHelp)) {
        std::fputs(text->c_str(), stdout);
        return 0;
    }
    return host::run_main([&] { formrun::formrun(pc::command_words(argc, argv)); });
}
