#include <cstdio>

#include "host/terminal_run.h"
#include "pc/command_line.h"
#include "pc/program_exit.h"
#include "vrmconv/vrmconv.h"

namespace {
constexpr const char* kHelp =
    "usage: vrmconv NAME\n"
    "\n"
    "Turns the old headerless screen image NAME.VRM (the cells of 80 x 24) into a\n"
    "screen image with a header for the full screen, written as NAME.NEW.\n";
}  // namespace

int main(int argc, char** argv) {
    if (const auto text = pc::info_option_text(argc, argv, "vrmconv", kHelp)) {
        std::fputs(text->c_str(), stdout);
        return 0;
    }
    std::vector<std::string> words;
    try {
        words = pc::command_words(argc, argv);
    } catch (const pc::ProgramExit& e) {
        std::fputs(e.stderr_text.c_str(), stderr);
        return e.status;
    }
    return host::run_main([&] { vrmconv::vrmconv(words); });
}
