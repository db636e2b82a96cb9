// The design as the code page 437 ANSI of art viewers, BBSes and archives: each row's
// cells with the shortest 16-colour select graphic renditions (bold for a bright
// foreground, blink for the blink bit), blanks in 07h at its end left out, then CR LF;
// a row that reaches column 80 is put between a save and a restore of the cursor, so
// that viewers that wrap at once and terminals that wait agree on where the next row
// begins. Then, unless left out, 1Ah and a SAUCE record.
#pragma once

#include <string>

#include "export/screen_cells.h"

namespace exporter {

struct AnsOptions {
    bool sauce = true;
    bool ice = false;     // SAUCE's iCE flag: viewers show the blink bit as a bright background
    int cell_width = 8;   // SAUCE's letter spacing, 8 or 9 pixels
    std::string title;    // code page 437, at most 35 bytes
    std::string author;   // at most 20
    std::string group;    // at most 20
    std::string date;     // CCYYMMDD
};

struct Ans {
    std::string bytes;
    int replaced = 0;  // cells whose glyph would act in a stream (07h, 08h, 09h, 0Ah, 0Dh, 1Ah, 1Bh)
};

Ans to_ans(const ScreenCells& cells, const AnsOptions& options);

// The byte written for a glyph that would act: the nearest glyph that does not (as
// the painter's ANSI screen files write it, and 09h as "o").
std::uint8_t ans_glyph(std::uint8_t ch);

}  // namespace exporter
