// The terminal's pen: the colours, bold, blink and reverse video that the next glyph
// takes. One
// select graphic rendition brings a pen to the colours of a cell, holding only what
// changed; an unknown pen (the start, or a terminal someone else used) is reset first.
#pragma once

#include <string>

#include "host/colour_depth.h"

namespace host {

struct Pen {
    bool known = false;
    int fg = 0;  // PC colours: 0..15 foreground, 0..7 background
    int bg = 0;
    bool bold = false;
    bool blink = false;
    bool reverse = false;
};

// Appends the sequence (none when nothing changes) and updates the pen.
void set_pen(std::string& out, const ColourCodes& codes, Pen& pen, int fg, int bg, bool blink);

// The pen's colours would show a cell of this Attribute unchanged.
bool pen_shows(const ColourCodes& codes, const Pen& pen, std::uint8_t attr);

inline int attr_fg(std::uint8_t attr) { return attr & 0x0F; }
inline int attr_bg(std::uint8_t attr) { return (attr >> 4) & 0x07; }
inline bool attr_blink(std::uint8_t attr) { return (attr & 0x80) != 0; }

}  // namespace host
