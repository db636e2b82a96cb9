// vrmimport's command line.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "host/option_words.h"
#include "import/picture.h"

namespace importer {

struct Options {
    bool help = false;
    bool version = false;
    std::string file;  // "-" is the standard input
    std::string name;  // the design: NAME.vrm
    ReadOptions read;
};

using host::UsageError;

extern const char* const kUsage;
extern const char* const kHelp;  // what follows the usage in --help

// args without the program name. --help or --version anywhere wins over the rest.
Options parse_options(std::span<const std::string_view> args);

}  // namespace importer
