/*
 * Sets up a blank screen of a chosen width and turns 1-based rows and columns into offsets of two
 * bytes per cell.
 */
#include "pc/text_buffer.h"

namespace pc {

TextBuffer::TextBuffer(int columns) : cols(columns), text(static_cast<std::size_t>(columns) * kRows * 2) {
    for (std::size_t i = 0; i < text.size(); i += 2) {
        text[i] = 0x20;
        text[i + 1] = 0x07;
    }
}

std::span<const std::uint8_t> TextBuffer::row(int r) const {
    const std::size_t bytes = static_cast<std::size_t>(cols) * 2;
    // With 80 columns a row takes 160 bytes, so row 3 starts at byte 320.
    return std::span<const std::uint8_t>(text.data() + static_cast<std::size_t>(r - 1) * bytes, bytes);
}

Cell TextBuffer::cell(int row, int col) const {
    const std::uint8_t* c = this->row(row).data() + static_cast<std::size_t>(col - 1) * 2;
    return Cell{c[0], c[1]};
}

}  // namespace pc
