/*
 * Holds the usage and help texts and turns a split command line into a checked Options value.
 * options_of takes the single design name, converts each option's value through the small parsers
 * above it, and only then tests which options go with the chosen format. A line it refuses ends in
 * a UsageError that names the trouble. output_file is meant for the finished Options and decides
 * between a named file and the standard output.
 */
#include "export/options.h"

#include <cstdint>
#include <vector>

#include "export/ans.h"
#include "pc/charset.h"
#include "screenfiles/design_name.h"

namespace exporter {

const char* const kUsage =
    "usage: vrmexport NAME [--format ansi|ans|text|html|png|python|c] [--output FILE]\n"
    "                 [--colours truecolor|256|16] [--border] [--font FILE]\n"
    "                 [--cell-width 8|9] [--title T] [--author A] [--group G]\n"
    "                 [--ice] [--no-sauce]\n";

// Printed after the usage, hence the empty first line. The formats, text limits and default file
// names told here are repeated by hand from format_named, options_of and output_file, so a change
// there needs one here.
const char* const kHelp =
    "\n"
    "Writes the design NAME as the painter shows it: from NAME.vrm, or else NAME.scr\n"
    "played through the PC's console driver.\n"
    "\n"
    "  --format, -f ansi  UTF-8 text with colours for cat and less -R (the default)\n"
    "               ans   code page 437 ANSI for art viewers, BBSes and archives,\n"
    "                     with a SAUCE record\n"
    "               text  UTF-8 text alone\n"
    "               html  one web page in the exact VGA colours, nothing fetched\n"
    "               png   a picture in a PC console font and the VGA palette\n"
    "               python\n"
    "                     a Python 3 program (curses alone) that shows the design\n"
    "                     and runs the form of NAME.dfd: python3 NAME.py prints the\n"
    "                     answers as one JSON list; status 0 done, 1 cancelled\n"
    "                     (Esc), 2 no terminal of 80 x 25\n"
    "               c     the same program in C99 for ncursesw, its form a function\n"
    "                     run_form(), built with\n"
    "                     cc NAME.c $(pkg-config --cflags --libs ncursesw)\n"
    "  --output, -o FILE  where to write: exactly that file, in its case; - or none\n"
    "                     is the standard output, except for png, python and c,\n"
    "                     which go to NAME.png, NAME.py and NAME.c unless told\n"
    "                     otherwise\n"
    "  --colours DEPTH    ansi: truecolor (exact), 256 (nearest) or 16; by default\n"
    "                     truecolor when COLORTERM says truecolor or 24bit, else 256\n"
    "  --border           html, png: the design's border colour around the screen\n"
    "  --font FILE        png: a PSF console font (plain or .gz) to draw with; what\n"
    "                     it lacks comes from the default fonts if they are its size\n"
    "  --cell-width 9     png: VGA's nine-dot cells for an eight-dot font; ans: SAUCE\n"
    "                     asks for them\n"
    "  --title, --author, --group TEXT\n"
    "                     ans: SAUCE's texts (35, 20 and 20 characters at most)\n"
    "  --ice              ans: the blink bit is shown as a bright background (SAUCE's\n"
    "                     iCE flag)\n"
    "  --no-sauce         ans: no SAUCE record\n"
    "  --help, --version\n"
    "An option's value may also follow an equals sign: --format=png. After --\n"
    "every word is the name, even one that begins with -.\n"
    "\n"
    "Exit status: 0 done, 1 the design or the output failed (nothing half-written)\n"
    "or anything else did, with a message; 2 a command line that means nothing.\n";

namespace {

// Matches exact lower-case names. A new format needs a branch here, its name in the message below,
// and a look at output_file, whose default sends it to the standard output.
Format format_named(std::string_view v) {
    if (v == "ansi") return Format::ansi;
    if (v == "ans") return Format::ans;
    if (v == "text") return Format::text;
    if (v == "html") return Format::html;
    if (v == "png") return Format::png;
    if (v == "python") return Format::python;
    if (v == "c") return Format::c;
    throw UsageError("unknown format '" + std::string(v) + "' (ansi, ans, text, html, png, python or c)");
}

// "24bit" is accepted beside "truecolor", the two words that the help also names for COLORTERM.
host::ColourDepth depth_named(std::string_view v) {
    if (v == "truecolor" || v == "24bit") return host::ColourDepth::true_colour;
    if (v == "256") return host::ColourDepth::c256;
    if (v == "16") return host::ColourDepth::c16;
    throw UsageError("unknown colour depth '" + std::string(v) + "' (truecolor, 256 or 16)");
}

// Compares text rather than parsing a number, so "09", "+9" and " 9" are all refused where 9 is
// allowed.
int number_of(std::string_view option, std::string_view v, int a, int b) {
    if (v == std::to_string(a)) return a;
    if (v == std::to_string(b)) return b;
    throw UsageError(std::string(option) + " takes " + std::to_string(a) + " or " + std::to_string(b) + ", not '" +
                     std::string(v) + "'");
}

// A byte of a SAUCE text: viewers print the texts as they are, so a glyph whose byte is
// a control byte (the arrows' 1Ah and 1Bh among them) is written as the picture writes
// it, or as "?".
char sauce_byte(char32_t cp) {
    // The nearest code page 437 byte is found first and then passed through ans_glyph; the test
    // below looks at that final byte, so a control byte that is still left becomes "?".
    const std::uint8_t b = ans_glyph(pc::unicode_to_cp437_nearest(cp));
    return b < 0x20 || b == 0x7F ? '?' : static_cast<char>(b);
}

// A SAUCE text: UTF-8 in, each character as its nearest of code page 437.
std::string sauce_text(std::string_view option, std::string_view v, std::size_t most) {
    std::string out;
    while (!v.empty()) {
        // Decoding also takes the character off the front of v, which is what ends the loop; v is
        // a copy of the view, so the caller's value is untouched.
        const auto cp = pc::utf8_decode_front(v);
        if (!cp) throw UsageError(std::string(option) + " is not UTF-8 text");
        // Characters that take no cell are dropped before the length is measured, so they do not
        // count towards the limit.
        if (!pc::takes_no_cell(*cp)) out += sauce_byte(*cp);
    }
    // The limit applies to the converted bytes, one for each character kept: a title of 35 "é" is
    // 70 bytes of UTF-8 but 35 here, and fits.
    if (out.size() > most)
        throw UsageError(std::string(option) + " takes at most " + std::to_string(most) + " characters, not " +
                         std::to_string(out.size()));
    return out;
}

}  // namespace

namespace {

// The true marks an option that takes a value. One added here also needs a branch in options_of,
// whose chain has no final else to catch a forgotten name.
constexpr pc::OptionSpec kOptionList[] = {
    {"--format", "-f", true}, {"--output", "-o", true}, {"--colours", {}, true}, {"--border"},
    {"--font", {}, true},     {"--cell-width", {}, true}, {"--title", {}, true}, {"--author", {}, true},
    {"--group", {}, true},    {"--ice"},                  {"--no-sauce"},
};

}  // namespace

// The extern declaration in options.h gives this const object external linkage; the array it views
// stays private to this file.
const std::span<const pc::OptionSpec> kOptions = kOptionList;

Options options_of(const pc::CommandLine& line) {
    Options o;
    if (line.names.empty()) throw UsageError("no design name");
    if (line.names.size() > 1)
        throw UsageError("one design at a time: '" + std::string(line.names[0]) + "' and '" + std::string(line.names[1]) + "'");
    if (line.names[0].empty()) throw UsageError("an empty design name");
    o.name = screenfiles::design_name(line.names[0]);  // SAMPLE.vrm, as the shell completes it, is SAMPLE
    // These remember that an option was given, which its value cannot always tell: an empty
    // --title leaves o.title looking untouched, yet still counts as a SAUCE text.
    bool have_colours = false, have_font = false, have_cell_width = false, have_sauce_text = false;
    // Only values are judged in this loop. If an option appears twice in line.options, the later
    // value replaces the earlier one.
    for (const auto& [option, value] : line.options) {
        if (option == "--border") {
            o.border = true;
        } else if (option == "--format") {
            o.format = format_named(value);
        } else if (option == "--output") {
            // An empty name must not get through, because output_file uses the empty text to mean
            // the standard output.
            if (value.empty()) throw UsageError("an empty output file name");
            o.output = std::string(value);
        } else if (option == "--colours") {
            o.colours = depth_named(value);
            have_colours = true;
        } else if (option == "--font") {
            if (value.empty()) throw UsageError("an empty font file name");
            o.font = std::string(value);
            have_font = true;
        } else if (option == "--cell-width") {
            o.cell_width = number_of(option, value, 8, 9);
            have_cell_width = true;
        } else if (option == "--title" || option == "--author" || option == "--group") {
            std::string& text = option == "--title" ? o.title : option == "--author" ? o.author : o.group;
            // The title may have 35 characters, the author and the group 20 each.
            text = sauce_text(option, value, option == "--title" ? 35 : 20);
            have_sauce_text = true;
        } else if (option == "--ice" || option == "--no-sauce") {
            (option == "--ice" ? o.ice : o.no_sauce) = true;
        }
    }
    // The format is known for certain only after the loop, so these checks stand here and "--font
    // F --format png" works in either order.
    if (have_colours && o.format != Format::ansi) throw UsageError("--colours is for the ansi format");
    if (have_font && o.format != Format::png) throw UsageError("--font is for the png format");
    if (have_cell_width && o.format != Format::png && o.format != Format::ans)
        throw UsageError("--cell-width is for the png and ans formats");
    // One message covers three cases: the texts are named first, then --ice, then --no-sauce,
    // whichever of them was given.
    if ((have_sauce_text || o.ice || o.no_sauce) && o.format != Format::ans)
        throw UsageError(std::string(have_sauce_text ? "--title, --author and --group are"
                                     : o.ice         ? "--ice is"
                                                     : "--no-sauce is") +
                         " for the ans format");
    // The check above has already refused these options for other formats, so only ans gets this
    // far with --no-sauce. If both --ice and a text were given, --ice is the one named.
    if (o.no_sauce && (have_sauce_text || o.ice))
        throw UsageError(std::string(o.ice ? "--ice goes" : "--title, --author and --group go") +
                         " into the SAUCE record that --no-sauce leaves out");
    if (o.border && o.format != Format::png && o.format != Format::html)
        throw UsageError("--border is for the html and png formats");
    return o;
}

// An explicit --output comes before any default: with png, "-" gives the empty text and so the
// standard output, not NAME.png.
std::string output_file(const Options& options) {
    if (options.output) return *options.output == "-" ? std::string() : *options.output;
    switch (options.format) {
    case Format::png: return options.name + ".png";
    case Format::python: return options.name + ".py";
    case Format::c: return options.name + ".c";
    // ansi, ans, text and html go to the standard output unless a file is named.
    default: return std::string();
    }
}

}  // namespace exporter
