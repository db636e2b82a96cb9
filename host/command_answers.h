// What every program's main answers before its work begins: the help and the version
// asked for, and a command line that means nothing, with its usage.
#pragma once

#include <optional>
#include <string_view>

#include "pc/command_line.h"

namespace host {

struct ProgramText {
    std::string_view name;   // "vrmexport"
    std::string_view usage;  // "usage: ...\n"
    std::string_view help;   // what --help prints after the usage
};

// The help (usage, then help) or "NAME VERSION" on the standard output, status 0;
// nullopt when the line asks for neither.
std::optional<int> answer_asked(const ProgramText& program, pc::CommandLine::Asked asked);

// "NAME: MESSAGE" and the usage on the standard error output; returns status 2.
int answer_usage_error(const ProgramText& program, std::string_view message);

}  // namespace host
