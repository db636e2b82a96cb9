/*
 * Hands the arguments to host::program_main with the help text, the text for a missing name and a
 * callback that runs the painter.
 */
#include "host/terminal_run.h"
#include "painter/painter.h"
#include "pc/program_exit.h"

int main(int argc, char** argv) {
    return host::program_main(argc, argv, "painter", painter::kHelpText, pc::fatal_text(painter::kMissingName),
                              [](const std::vector<std::string>& words) { painter::run_painter(words); },
                              host::Screen::used, host::Mouse::used, host::Paste::used);
}
