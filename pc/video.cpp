#include "pc/video.h"

namespace pc {

Video::Video() {
    // A powered-on text screen: blanks in light grey on black.
    for (std::size_t i = 0; i < static_cast<std::size_t>(kTextBytes); i += 2) {
        for (const std::size_t base : {std::size_t{0}, std::size_t{0x8000}}) {
            memory.video[base + i] = 0x20;
            memory.video[base + i + 1] = 0x07;
        }
    }
    memory.damage.mark_all();
}

Cell Video::cell(int row, int col) const {
    const auto t = text();
    const int o = cell_offset(row, col);
    return Cell{t[o], t[o + 1]};
}

void Video::set_cell(int row, int col, Cell c) { writer().fill(row, col, 1, c.ch, c.attr); }

}  // namespace pc
