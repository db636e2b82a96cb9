#include "pc/video.h"

namespace pc {

namespace {
constexpr std::size_t kColourOffset = 0x8000;
}

Video::Video() {
    // A powered-on text screen: blanks in light grey on black.
    for (int i = 0; i < kTextBytes; i += 2) {
        memory.video[kColourOffset + i] = 0x20;
        memory.video[kColourOffset + i + 1] = 0x07;
        memory.video[i] = 0x20;
        memory.video[i + 1] = 0x07;
    }
}

std::span<std::uint8_t, kTextBytes> Video::text() {
    const std::size_t base = memory.monochrome() ? 0 : kColourOffset;
    return std::span<std::uint8_t, kTextBytes>(memory.video.data() + base, kTextBytes);
}

std::span<const std::uint8_t, kTextBytes> Video::text() const {
    const std::size_t base = memory.monochrome() ? 0 : kColourOffset;
    return std::span<const std::uint8_t, kTextBytes>(memory.video.data() + base, kTextBytes);
}

Cell Video::cell(int row, int col) const {
    const auto t = text();
    const int o = cell_offset(row, col);
    return Cell{t[o], t[o + 1]};
}

void Video::set_cell(int row, int col, Cell c) {
    const auto t = text();
    const int o = cell_offset(row, col);
    t[o] = c.ch;
    t[o + 1] = c.attr;
}

}  // namespace pc
