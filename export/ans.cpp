#include "export/ans.h"

#include <array>

#include "pc/ansi_colours.h"
#include "screenfiles/sauce.h"
#include "screenfiles/screen_text.h"

namespace exporter {

// The painter's ANSI screen files' stand-ins, and for art viewers and terminals, which
// move on at a tab, the circle 09h as "o"; 00h is the blank the PC and viewers draw.
std::uint8_t ans_glyph(std::uint8_t ch) {
    if (ch == 0x00) return 0x20;
    if (ch == 0x09) return 'o';
    return screenfiles::console_stand_in(ch);
}

namespace {

struct Pen {
    int fg = 7;  // 0..15
    int bg = 0;  // 0..7
    bool blink = false;
};

void add(std::string& params, int code) {
    if (!params.empty()) params += ';';
    params += std::to_string(code);
}

// The shorter of changing only what differs (when nothing must be turned off) and a
// reset followed by what the cell needs.
std::string rendition(const Pen& from, const Pen& to) {
    std::string reset = "0";
    if (to.fg >= 8) add(reset, 1);
    if (to.blink) add(reset, 5);
    if ((to.fg & 7) != 7) add(reset, 30 + pc::ansi_colour_of_pc(to.fg));
    if (to.bg != 0) add(reset, 40 + pc::ansi_colour_of_pc(to.bg));
    std::string best = reset;
    if ((from.fg < 8 || to.fg >= 8) && (!from.blink || to.blink)) {
        std::string change;
        if (to.fg >= 8 && from.fg < 8) add(change, 1);
        if (to.blink && !from.blink) add(change, 5);
        if ((to.fg & 7) != (from.fg & 7)) add(change, 30 + pc::ansi_colour_of_pc(to.fg));
        if (to.bg != from.bg) add(change, 40 + pc::ansi_colour_of_pc(to.bg));
        if (change.size() <= best.size()) best = change;
    }
    return "\x1b[" + best + "m";
}

Pen pen_of(std::uint8_t attr) { return Pen{attr & 0x0F, (attr >> 4) & 0x07, (attr & 0x80) != 0}; }

bool same(const Pen& a, const Pen& b) { return a.fg == b.fg && a.bg == b.bg && a.blink == b.blink; }

}  // namespace

Ans to_ans(const ScreenCells& cells, const AnsOptions& o) {
    Ans out;
    std::string& s = out.bytes;
    Pen pen;  // what a viewer starts with
    for (int r = 1; r <= cells.rows; ++r) {
        int end = kCols;
        while (end >= 1 && is_blank(cells.at(r, end)) && cells.at(r, end).attr == 0x07) --end;
        const bool full = end == kCols;
        if (full) s += "\x1b[s";
        for (int c = 1; c <= end; ++c) {
            const pc::Cell cell = cells.at(r, c);
            const Pen want = pen_of(cell.attr);
            if (!same(want, pen)) {
                s += rendition(pen, want);
                pen = want;
            }
            const std::uint8_t b = ans_glyph(cell.ch);
            if (b != cell.ch && cell.ch != 0x00) ++out.replaced;
            s += static_cast<char>(b);
        }
        if (full) s += "\x1b[u";
        s += "\r\n";
    }
    if (!same(pen, Pen{})) s += "\x1b[0m";
    if (!o.sauce) return out;
    screenfiles::Sauce sauce;
    sauce.title = o.title;
    sauce.author = o.author;
    sauce.group = o.group;
    sauce.date = o.date;
    sauce.file_size = static_cast<std::uint32_t>(s.size());
    sauce.tinfo[0] = kCols;
    sauce.tinfo[1] = static_cast<std::uint16_t>(cells.rows);
    const std::uint8_t spacing = o.cell_width == 9 ? screenfiles::kSauceNineDots : screenfiles::kSauceEightDots;
    sauce.flags = static_cast<std::uint8_t>((o.ice ? screenfiles::kSauceIce : 0) | spacing);
    sauce.font = "IBM VGA";
    s += screenfiles::encode_sauce(sauce);
    return out;
}

}  // namespace exporter
