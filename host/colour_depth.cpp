/*
 * Chooses how many colours to use and builds the tables of SGR parameters for the sixteen PC
 * colours. colour_codes picks one private builder by depth. The true-colour builder works from the
 * palette itself; the builders for 256, 16 and 8 colours start from the number tables that other
 * writers can ask for too. No state is kept, so each call builds its table afresh.
 */
#include "host/colour_depth.h"

#include <string_view>

#include "pc/ansi_colours.h"

namespace host {

namespace {

// Left squared, without the root: nearest_xterm256 only compares distances, and the order is the
// same.
int distance2(Rgb a, Rgb b) {
    const int dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
    return dr * dr + dg * dg + db * db;
}

ColourCodes true_colour_codes() {
    ColourCodes c;
    for (int i = 0; i < 16; ++i) {
        const Rgb v = kVgaPalette[i];
        const std::string rgb = std::to_string(v.r) + ';' + std::to_string(v.g) + ';' + std::to_string(v.b);
        c.fg[i] = "38;2;" + rgb;
        c.bg[i] = "48;2;" + rgb;
    }
    return c;
}

ColourCodes c256_codes() {
    ColourCodes c;
    const std::array<int, 16> numbers = terminal_colours_256();
    for (int i = 0; i < 16; ++i) {
        const std::string n = std::to_string(numbers[i]);
        c.fg[i] = "38;5;" + n;
        c.bg[i] = "48;5;" + n;
    }
    return c;
}

ColourCodes c16_codes() {
    ColourCodes c;
    const std::array<int, 16> numbers = terminal_colours_16();
    for (int i = 0; i < 16; ++i) {
        // The low three bits are the hue and 8 marks the bright half: number 9 gives 91 and 101,
        // number 1 gives 31 and 41.
        const int n = numbers[i] & 7;
        const bool bright = numbers[i] >= 8;
        c.fg[i] = std::to_string((bright ? 90 : 30) + n);
        c.bg[i] = std::to_string((bright ? 100 : 40) + n);
    }
    return c;
}

ColourCodes c8_codes() {
    ColourCodes c;
    const std::array<int, 16> numbers = terminal_colours_16();
    for (int i = 0; i < 16; ++i) {
        c.fg[i] = std::to_string(30 + (numbers[i] & 7));
        c.bg[i] = std::to_string(40 + (numbers[i] & 7));
        c.fg_bold[i] = numbers[i] >= 8;
    }
    return c;
}

ColourCodes no_colour_codes() {
    ColourCodes c;
    for (int i = 8; i < 16; ++i) c.fg_bold[i] = true;
    // Colour 8 counts as black here, since its low three bits are 0; 1 to 7 and 9 to 15 are
    // reversed.
    for (int i = 0; i < 16; ++i) c.bg_reverse[i] = (i & 7) != 0;
    return c;
}

}  // namespace

ColourDepth decide_colour_depth(const char* colorterm, int terminfo_colours) {
    // A string_view must not be made from a null pointer, so this test comes first. A value other
    // than the two exact spellings leaves the choice to terminfo, where a negative count ends as
    // none.
    if (colorterm != nullptr) {
        const std::string_view ct = colorterm;
        if (ct == "truecolor" || ct == "24bit") return ColourDepth::true_colour;
    }
    if (terminfo_colours >= 256) return ColourDepth::c256;
    if (terminfo_colours >= 16) return ColourDepth::c16;
    if (terminfo_colours >= 8) return ColourDepth::c8;
    return ColourDepth::none;
}

int nearest_xterm256(Rgb c) {
    int best = 16;
    int best_d = distance2(c, xterm256_rgb(16));
    for (int i = 17; i < 256; ++i) {
        const int d = distance2(c, xterm256_rgb(i));
        // Strictly less, so among equally near entries the lowest number wins.
        if (d < best_d) {
            best = i;
            best_d = d;
        }
    }
    return best;
}

std::array<int, 16> terminal_colours_256() {
    std::array<int, 16> n{};
    for (int i = 0; i < 16; ++i) n[i] = nearest_xterm256(kVgaPalette[i]);
    return n;
}

// The ANSI colours are the PC's own on a terminal with 16: brown stands as dark yellow,
// the nearest of them.
std::array<int, 16> terminal_colours_16() {
    std::array<int, 16> n{};
    for (int i = 0; i < 16; ++i) n[i] = pc::ansi_colour_of_pc(i) + (i >= 8 ? 8 : 0);
    return n;
}

ColourCodes colour_codes(ColourDepth depth) {
    switch (depth) {
        case ColourDepth::true_colour: return true_colour_codes();
        case ColourDepth::c256: return c256_codes();
        case ColourDepth::c16: return c16_codes();
        case ColourDepth::c8: return c8_codes();
        case ColourDepth::none: break;
    }
    return no_colour_codes();
}

}  // namespace host
