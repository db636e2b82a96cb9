#include <cstdio>

#include "host/terminal_run.h"
#include "painter/painter.h"
#include "pc/command_line.h"
#include "pc/program_exit.h"

int main(int argc, char** argv) {
    if (auto text = pc::info_option_text(argc, argv, "painter", painter::kHelpText)) {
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
    return host::run_main([&] { painter::run_painter(words); });
}
