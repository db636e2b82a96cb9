/*
 * Keeps a record of the terminal's colours and attributes, so that set_pen() sends only the
 * differences, in one sequence. Colours are compared by their codes, not their numbers: two PC
 * colours that share a code need no output.
 */
#include "host/pen.h"

namespace host {

namespace {

void add_param(std::string& params, const std::string& p) {
    // A colour may have no code; an empty parameter would be read as 0 and reset everything.
    if (p.empty()) return;
    if (!params.empty()) params += ';';
    params += p;
}

}  // namespace

void set_pen(std::string& out, const ColourCodes& codes, Pen& pen, int fg, int bg, bool blink) {
    const bool bold = codes.fg_bold[fg];
    const bool reverse = codes.bg_reverse[bg];
    std::string params;
    // After the 0, attributes are off, so only those wanted are added; a known pen also needs 22,
    // 25 or 27 to turn one off.
    if (!pen.known) {
        params.push_back('0');
        add_param(params, codes.fg[fg]);
        add_param(params, codes.bg[bg]);
        if (bold) add_param(params, "1");
        if (blink) add_param(params, "5");
        if (reverse) add_param(params, "7");
    } else {
        if (codes.fg[fg] != codes.fg[pen.fg]) add_param(params, codes.fg[fg]);
        if (codes.bg[bg] != codes.bg[pen.bg]) add_param(params, codes.bg[bg]);
        if (bold != pen.bold) add_param(params, bold ? "1" : "22");
        if (blink != pen.blink) add_param(params, blink ? "5" : "25");
        if (reverse != pen.reverse) add_param(params, reverse ? "7" : "27");
    }
    if (!params.empty()) {
        out += "\x1b[";
        out += params;
        out += 'm';
    }
    pen = Pen{true, fg, bg, bold, blink, reverse};
}

bool pen_shows(const ColourCodes& codes, const Pen& pen, std::uint8_t attr) {
    const int fg = attr_fg(attr), bg = attr_bg(attr);
    return pen.known && codes.fg[fg] == codes.fg[pen.fg] && codes.bg[bg] == codes.bg[pen.bg] &&
           codes.fg_bold[fg] == pen.bold && attr_blink(attr) == pen.blink && codes.bg_reverse[bg] == pen.reverse;
}

}  // namespace host
