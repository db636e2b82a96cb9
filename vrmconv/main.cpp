/*
 * Wraps the converter as a console program, handing the host runner its help text, missing-name
 * message and a callback.
 */
#include "host/terminal_run.h"
#include "pc/program_exit.h"
#include "vrmconv/vrmconv.h"

namespace {
// NAME goes without an extension, because the converter appends its own: PIC.VRM would look for
// PIC.VRM.VRM.
constexpr const char* kHelp =
    "usage: vrmconv NAME\n"
    "\n"
    "Turns the old headerless screen image NAME.VRM (the cells of 80 x 24) into a\n"
    "screen image with a header for the full screen, written as NAME.NEW.\n";
}  // namespace

int main(int argc, char** argv) {
    return host::program_main(argc, argv, "vrmconv", kHelp, pc::fatal_text(vrmconv::kNoFileSpecified),
                              [](const std::vector<std::string>& words) { vrmconv::vrmconv(words); }, host::Screen::unused);
}
