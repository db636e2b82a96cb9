#include "screenfiles/screen_text.h"

#include "pc/control_bytes.h"
#include "screen/colours.h"

namespace screenfiles {

std::uint8_t ascii_replacement(std::uint8_t ch) {
    // The single and double lines are picked out first, because they also lie in the range B3h to
    // DAh that becomes a plus.
    if (ch == 0xB3 || ch == 0xBA) return '|';
    if (ch == 0xC4 || ch == 0xCD) return '-';
    if (ch >= 0xB3 && ch <= 0xDA) return '+';
    if (ch >= 0x80) return ' ';
    return ch;
}

std::uint8_t console_stand_in(std::uint8_t ch) {
    namespace b = pc::control_byte;
    switch (ch) {
    case b::kBell: return 0xF9;
    case b::kBackspace:
    case b::kLineFeed: return 0xDB;
    case b::kReturn: return 0x0E;
    case b::kFileEnd: return '>';
    case b::kEscape: return '<';
    default: return ch;
    }
}

int console_characters(const screen::Canvas& canvas, const screen::Region& region) {
    int n = 0;
    for (int r = region.first_row; r <= region.last_row; ++r)
        for (int c = region.first_col; c <= region.last_col; ++c) {
            const std::uint8_t ch = canvas.chars[screen::at(r, c)];
            if (console_stand_in(ch) != ch) ++n;
        }
    return n;
}

std::string encode_screen_text(const screen::Canvas& canvas, const screen::Region& region, TextMode mode,
                               bool clear_first) {
    std::string out;
    if (mode == TextMode::ansi && clear_first) out += "\x1b[2J";
    // The last written Attribute; none at first, so the first cell always gets its
    // colour, whatever colour the reader's console had.
    int last = -1;
    for (int r = region.first_row; r <= region.last_row; ++r) {
        if (mode == TextMode::ansi) out += "\x1b[" + std::to_string(r) + ";" + std::to_string(region.first_col) + "f";
        for (int c = region.first_col; c <= region.last_col; ++c) {
            const std::uint8_t attr = canvas.attrs[screen::at(r, c)];
            std::uint8_t ch = console_stand_in(canvas.chars[screen::at(r, c)]);
            if (mode == TextMode::ansi && attr != last) {
                // Going from 8Fh to 07h drops the high bit, so a reset clears the blink before the
                // new colours; 07h to 8Fh needs none.
                if (last > 127 && attr <= 127) out += "\x1b[0m";
                out += screen::attribute_to_ansi(attr, screen::AnsiStyle::combined);
                last = attr;
            }
            if (mode == TextMode::ascii) ch = ascii_replacement(ch);
            out += static_cast<char>(ch);
        }
        out += '\n';
    }
    return out;
}

}  // namespace screenfiles
