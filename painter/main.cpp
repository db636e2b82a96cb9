/*
 * Starts the painter through the shared program runner, asking for the screen, the mouse and
 * pastes.
 */
#include "host/terminal_run.h"
#include "painter/painter.h"

int main(int argc, char** argv) {
    return host::program_main(argc, argv, "painter", painter::kHelpText,
                              [](const std::vector<std::string>& words) { painter::run_painter(words); },
                              host::Screen::used, host::Mouse::used, host::Paste::used);
}
