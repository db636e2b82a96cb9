#include <cstdio>

#include "host/terminal_run.h"
#include "pc/command_line.h"
#include "vrmconv/vrmconv.h"

namespace {
constexpr const char* kHelp =
    "Usage: vrmconv NAME\n"
    "Converts the old headerless screen image NAME.VRM (80 x 24 cells) into a\n"
    "screen image with a header, written as NAME.NEW.\n"
    "  -h, --help     show this text and exit\n"
    "      --version  show the version and exit\n";
}  // namespace

int main(int argc, char** argv) {
    if (const auto text = pc::info_option_text(argc, argv, "vrmconv", kHelp)) {
        std::fputs(text->c_str(), stdout);
        return 0;
    }
    return host::run_main([&] { vrmconv::vrmconv(pc::command_words(argc, argv)); });
}
