// vrmimport's command line.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "import/picture.h"
#include "pc/command_line.h"

namespace importer {

struct Options {
    std::string file;  // "-" is the standard input
    std::string name;  // the design: NAME.vrm
    ReadOptions read;
};

using pc::UsageError;

extern const char* const kUsage;
extern const char* const kHelp;  // what follows the usage in --help
extern const std::span<const pc::OptionSpec> kOptions;

// The options, the file and the design name read from the command line; a UsageError
// for a line that means nothing.
Options options_of(const pc::CommandLine& line);

}  // namespace importer
