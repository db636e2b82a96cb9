/*
 * Turns vrmimport's parsed command line into the settings of one import, and holds its usage text,
 * help text and option list. The list is what the command line is read with; options_of then
 * converts the values it finds and checks the names. What these checks refuse is thrown as a
 * UsageError, before any file has been opened.
 */
#include "import/options.h"

#include <charconv>
#include <string>

#include "screenfiles/design_name.h"

namespace importer {

const char* const kUsage =
    "usage: vrmimport FILE NAME [--encoding auto|utf-8|cp437] [--row N] [--col N]\n"
    "                 [--ice]\n";

const char* const kHelp =
    "\n"
    "Reads an ANSI or plain text file (exactly as named, or - for the standard input;\n"
    "at most 64 MiB) as a terminal shows it and writes its first 24 rows and 80\n"
    "columns as the design NAME.vrm (in any case, as the painter finds it), which the\n"
    "painter opens. A SAUCE record at its end is left out of the picture; its title,\n"
    "author and group are shown, its width and iCE flag are used.\n"
    "\n"
    "  --encoding auto   UTF-8 when the whole file is UTF-8 with a character of more\n"
    "                    than one byte, else code page 437 (the default)\n"
    "             utf-8  UTF-8: each character as the nearest of code page 437, or ?\n"
    "             cp437  code page 437, read as the painter reads NAME.scr\n"
    "  --row N, --col N  the picture's row and column that the design starts at (1)\n"
    "  --ice             a bright background (or blink) is the blink bit, as iCE\n"
    "                    colours mean it; without, a bright background is the\n"
    "                    nearest of the eight a PC shows behind blinking text\n"
    "  --help, --version\n"
    "An option's value may also follow an equals sign: --row=30. After -- every word\n"
    "is the file or the name, even one that begins with -.\n"
    "\n"
    "Exit status: 0 done, 1 the file could not be read, NAME.vrm not written (the\n"
    "old one is kept) or anything else failed, with a message; 2 a command line that\n"
    "means nothing.\n";

namespace {

// The match is exact, case included: "UTF-8" is taken, "Utf-8" is refused.
Encoding encoding_named(std::string_view v) {
    if (v == "auto") return Encoding::automatic;
    if (v == "utf-8" || v == "utf8" || v == "UTF-8") return Encoding::utf8;
    if (v == "cp437" || v == "437") return Encoding::cp437;
    throw UsageError("unknown encoding '" + std::string(v) + "' (auto, utf-8 or cp437)");
}

// The whole value must be digits within range: "12x" stops short of its end, "-5" and "70000"
// parse but fall outside 1 to 65535, and an empty value or one too large for an int sets ec.
int position(std::string_view option, std::string_view v) {
    int n = 0;
    const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
    if (ec != std::errc() || end != v.data() + v.size() || n < 1 || n > 65535)
        throw UsageError(std::string(option) + " takes a number from 1 to 65535, not '" + std::string(v) + "'");
    return n;
}

}  // namespace

// The true marks an option that takes a value. The names must match those compared in options_of:
// one listed here but not handled there would be accepted and silently do nothing.
constexpr pc::OptionSpec kOptionList[] = {{"--encoding", {}, true}, {"--row", {}, true}, {"--col", {}, true}, {"--ice"}};
const std::span<const pc::OptionSpec> kOptions = kOptionList;

Options options_of(const pc::CommandLine& line) {
    Options o;
    // Entries are applied in turn, so when an option is repeated the later entry wins. Options not
    // given keep the defaults of ReadOptions.
    for (const auto& [option, value] : line.options) {
        if (option == "--encoding") o.read.encoding = encoding_named(value);
        else if (option == "--row") o.read.first_row = position(option, value);
        else if (option == "--col") o.read.first_col = position(option, value);
        else if (option == "--ice") o.read.ice = true;
    }
    const auto& names = line.names;
    // The count is settled first, because the checks after it index names[0] and names[1].
    if (names.empty()) throw UsageError("no file to read");
    if (names.size() == 1) throw UsageError("no design name");
    if (names.size() > 2) throw UsageError("one file and one design name, not " + std::to_string(names.size()) + " names");
    if (names[0].empty()) throw UsageError("an empty file name");
    if (names[1].empty()) throw UsageError("an empty design name");
    o.file = names[0];
    o.name = screenfiles::design_name(names[1]);  // NEW.vrm is the design NEW
    return o;
}

}  // namespace importer
