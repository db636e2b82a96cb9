// Writing cells into one text buffer: each write compares first and changes only the
// cells that differ, and only a change stamps its row in the damage. Rows of cells are
// written whole (spans), not one word through the address space at a time. A buffer
// has 25 rows; video memory's have 80 columns, a buffer of a file's own width more or
// fewer.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

#include "pc/text_damage.h"

namespace pc {

struct TextWriter {
    std::uint8_t* text;  // the buffer's kRows x cols cells
    TextDamage* damage;
    int cols = kCols;

    std::uint8_t* cell_at(int row, int col) const {
        return text + (static_cast<std::ptrdiff_t>(row - 1) * cols + (col - 1)) * 2;
    }

    // Characters from (row, col) on, all in one attribute; they stay on the row.
    void put_text(int row, int col, std::span<const std::uint8_t> chars, std::uint8_t attr) const {
        std::uint8_t* cell = cell_at(row, col);
        const std::size_t n = chars.size();
        std::size_t i = 0;
        while (i < n && cell[2 * i] == chars[i] && cell[2 * i + 1] == attr) ++i;
        if (i == n) return;
        const unsigned high = static_cast<unsigned>(attr) << 8;
        for (; i < n; ++i) store(cell + 2 * i, chars[i] | high);
        damage->mark_row(row);
    }

    // Cells as the buffer holds them (character, attribute, ...) from (row, col) on.
    void put_cells(int row, int col, std::span<const std::uint8_t> cells) const {
        std::uint8_t* to = cell_at(row, col);
        if (std::memcmp(to, cells.data(), cells.size()) == 0) return;
        for (std::size_t i = 0; i < cells.size(); i += 2) {
            if (to[i] == cells[i] && to[i + 1] == cells[i + 1]) continue;
            to[i] = cells[i];
            to[i + 1] = cells[i + 1];
        }
        damage->mark_row(row);
    }

    // n cells from (row, col) on, all alike.
    void fill(int row, int col, int n, std::uint8_t ch, std::uint8_t attr) const {
        std::uint8_t* cell = cell_at(row, col);
        int i = 0;
        while (i < n && cell[2 * i] == ch && cell[2 * i + 1] == attr) ++i;
        if (i == n) return;
        // A few cells one by one, then what is written doubled: a wide buffer's rows are long.
        const unsigned word = ch | static_cast<unsigned>(attr) << 8;
        std::uint8_t* const from = cell + 2 * i;
        const std::size_t bytes = static_cast<std::size_t>(n - i) * 2;
        std::size_t done = 0;
        for (; done < std::min<std::size_t>(bytes, 16); done += 2) store(from + done, word);
        for (; done < bytes; done *= 2) std::memcpy(from + done, from, std::min(done, bytes - done));
        damage->mark_row(row);
    }

    // Rows 2..25 up by one; row 25 then all alike.
    void scroll_up(std::uint8_t ch, std::uint8_t attr) const {
        const std::size_t row_bytes = static_cast<std::size_t>(cols) * 2;
        for (int r = 1; r < kRows; ++r) {
            std::uint8_t* to = cell_at(r, 1);
            if (std::memcmp(to, to + row_bytes, row_bytes) == 0) continue;
            std::memcpy(to, to + row_bytes, row_bytes);
            damage->mark_row(r);
        }
        fill(kRows, 1, cols, ch, attr);
    }

    // A cell as one little-endian word: character, then attribute.
    static void store(std::uint8_t* cell, unsigned word) {
        if constexpr (std::endian::native == std::endian::little) {
            const auto w = static_cast<std::uint16_t>(word);
            std::memcpy(cell, &w, 2);
        } else {
            cell[0] = static_cast<std::uint8_t>(word & 0xFF);
            cell[1] = static_cast<std::uint8_t>(word >> 8 & 0xFF);
        }
    }
};

}  // namespace pc
