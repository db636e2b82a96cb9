// vrmexport's command line.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "host/colour_depth.h"
#include "pc/command_line.h"

namespace exporter {

enum class Format { ansi, ans, text, html, png, python, c };

struct Options {
    std::string name;
    Format format = Format::ansi;
    std::optional<std::string> output;  // "-" is the standard output
    std::optional<host::ColourDepth> colours;  // unset: from COLORTERM, as the painter decides
    bool border = false;
    std::optional<std::string> font;
    int cell_width = 0;  // 0: the font's
    // ans: SAUCE's texts (code page 437), its iCE flag, or no record at all.
    std::string title, author, group;
    bool ice = false;
    bool no_sauce = false;
};

using pc::UsageError;

extern const char* const kUsage;
extern const char* const kHelp;  // what follows the usage in --help
extern const std::span<const pc::OptionSpec> kOptions;

// The options and the design name read from the command line; a UsageError for a line
// that means nothing.
Options options_of(const pc::CommandLine& line);

// Where the bytes go: the file, or the empty text for the standard output.
std::string output_file(const Options& options);

}  // namespace exporter
