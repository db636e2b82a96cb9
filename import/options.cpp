/*
 * Turns the argument words into an Options or throws UsageError. A request for help or version is
 * looked for first and ends the parse, so the other words then go unchecked. Otherwise one pass
 * reads the options and gathers the remaining words, and only after it are the file and the design
 * name counted and stored. Values are checked by form and range alone: whether the row and column
 * lie in the picture is known only once it has been read.
 */
#include "import/options.h"

#include <charconv>
#include <vector>

#include "screenfiles/design_name.h"

namespace importer {

const char* const kUsage =
    "usage: vrmimport FILE NAME [--encoding auto|utf-8|cp437] [--row N] [--col N]\n"
    "                 [--ice]\n";

const char* const kHelp =
    "\n"
    "Reads an ANSI or plain text file (- for the standard input) as a terminal shows\n"
    "it and writes its first 24 rows and 80 columns as the design NAME.vrm, which the\n"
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
    "An option's value may also follow an equals sign: --row=30.\n"
    "\n"
    "Exit status: 0 done, 1 the file could not be read or NAME.vrm not written (the\n"
    "old one is kept), 2 a command line that means nothing.\n";

namespace {

// The match is exact, case included: "UTF-8" is taken, "Utf-8" is refused.
Encoding encoding_named(std::string_view v) {
    if (v == "auto") return Encoding::automatic;
    if (v == "utf-8" || v == "utf8" || v == "UTF-8") return Encoding::utf8;
    if (v == "cp437" || v == "437") return Encoding::cp437;
    throw UsageError("unknown encoding '" + std::string(v) + "' (auto, utf-8 or cp437)");
}

int position(std::string_view option, std::string_view v) {
    int n = 0;
    const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
    // from_chars stops at the first character that is no digit, so the whole word must be used up:
    // "30" gives 30, "30x" stops at the x and is refused. An empty value or a number too big for
    // an int comes back as an error.
    if (ec != std::errc() || end != v.data() + v.size() || n < 1 || n > 65535)
        throw UsageError(std::string(option) + " takes a number from 1 to 65535, not '" + std::string(v) + "'");
    return n;
}

}  // namespace

Options parse_options(std::span<const std::string_view> args) {
    Options o;
    const host::Asked asked = host::asked_for(args);
    o.help = asked == host::Asked::help;
    o.version = asked == host::Asked::version;
    // The file and name are still empty here, so a caller must look at help and version before
    // using them.
    if (asked != host::Asked::nothing) return o;
    std::vector<std::string_view> positional;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view a = args[i];
        // What follows "--" is taken as names unread, so a file called "--ice" can be given.
        if (a == "--") {
            positional.insert(positional.end(), args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
            break;
        }
        if (!host::names_option(a)) {
            positional.push_back(a);
            continue;
        }
        host::OptionWord w(args, i);
        const std::string_view option = w.name();
        if (option == "--encoding") {
            o.read.encoding = encoding_named(w.value());
        } else if (option == "--row") {
            o.read.first_row = position(option, w.value());
        } else if (option == "--col") {
            o.read.first_col = position(option, w.value());
        } else if (option == "--ice") {
            w.takes_no_value();
            o.read.ice = true;
        } else {
            throw UsageError("unknown option " + std::string(option));
        }
    }
    // Past these three checks there are exactly two names, which the indexing below relies on.
    if (positional.empty()) throw UsageError("no file to read");
    if (positional.size() == 1) throw UsageError("no design name");
    if (positional.size() > 2)
        throw UsageError("one file and one design name, not " + std::to_string(positional.size()) + " names");
    // An empty word, such as a quoted shell variable with nothing in it, was counted as a name
    // above.
    if (positional[0].empty()) throw UsageError("an empty file name");
    if (positional[1].empty()) throw UsageError("an empty design name");
    o.file = positional[0];
    o.name = screenfiles::design_name(positional[1]);  // NEW.vrm is the design NEW
    return o;
}

}  // namespace importer
