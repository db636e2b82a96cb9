#include "pc/text_buffer.h"

#include <algorithm>
#include <cstring>

namespace pc {

namespace {

// Room for about 256 KiB of rows, and at least as many again as the window holds: the
// copy back to the start then comes once in a hundred scrolls or more.
std::size_t store_rows(int cols) {
    const std::size_t row_bytes = static_cast<std::size_t>(cols) * 2;
    return std::max<std::size_t>(2 * kRows, (std::size_t{256} << 10) / row_bytes);
}

}  // namespace

// Only the window's rows are blanked: a row below it is written whole when a scroll
// brings it in.
TextBuffer::TextBuffer(int columns) : cols(columns), rows_(store_rows(columns)) {
    store_.resize(rows_ * row_bytes());
    for (std::size_t i = 0; i < row_bytes() * kRows; i += 2) {
        store_[i] = 0x20;
        store_[i + 1] = 0x07;
    }
}

std::span<const std::uint8_t> TextBuffer::row(int r) const {
    return std::span<const std::uint8_t>(first_row() + static_cast<std::size_t>(r - 1) * row_bytes(), row_bytes());
}

std::span<const std::uint8_t> TextBuffer::cells() const {
    return std::span<const std::uint8_t>(first_row(), row_bytes() * kRows);
}

Cell TextBuffer::cell(int row, int col) const {
    const std::uint8_t* c = this->row(row).data() + static_cast<std::size_t>(col - 1) * 2;
    return Cell{c[0], c[1]};
}

void TextBuffer::scroll_up(std::uint8_t ch, std::uint8_t attr) {
    if (top_ + kRows < rows_) {
        ++top_;
    } else {
        std::memmove(store_.data(), first_row() + row_bytes(), row_bytes() * (kRows - 1));
        top_ = 0;
    }
    damage.mark_all();
    // Every cell of the new row written: one cell, then what is written doubled.
    std::uint8_t* const last = first_row() + (kRows - 1) * row_bytes();
    last[0] = ch;
    last[1] = attr;
    for (std::size_t done = 2; done < row_bytes(); done *= 2) std::memcpy(last + done, last, std::min(done, row_bytes() - done));
}

}  // namespace pc
