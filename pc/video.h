// The video adapter: text memory (inside Memory), the hardware cursor, its shape and
// the border colour. There is no CRT status port to poll: the host shows text memory
// before each wait for a key, so no write has to wait for a retrace.
#pragma once

#include <cstdint>
#include <span>

#include "pc/memory.h"
#include "pc/text_geometry.h"
#include "pc/text_writer.h"

namespace pc {

struct Cell {
    std::uint8_t ch = 0x20;
    std::uint8_t attr = 0x07;
    friend bool operator==(const Cell&, const Cell&) = default;
};

struct Video {
    Memory memory;
    int cursor_row = 1;  // 1-based, as the console driver and BIOS keep it
    int cursor_col = 1;
    std::uint8_t cursor_start = 0x06;  // scan lines of the cursor shape (BIOS function 01h)
    std::uint8_t cursor_end = 0x07;
    std::uint8_t border = 0;

    Video();

    bool cursor_hidden() const { return (cursor_start & 0x20) != 0; }

    // The 4000 bytes on display (character, attribute, character, ...).
    std::span<const std::uint8_t, kTextBytes> text() const {
        return std::span<const std::uint8_t, kTextBytes>(memory.video.data() + displayed_offset(), kTextBytes);
    }
    // One row of them, 1-based.
    std::span<const std::uint8_t, kRowBytes> row(int r) const {
        return std::span<const std::uint8_t, kRowBytes>(text().data() + cell_offset(r, 1), kRowBytes);
    }
    const TextDamage& damage() const { return memory.damage; }

    // Writes into the displayed buffer. Which buffer that is cannot change while a
    // writer is in use: only the equipment word chooses it.
    TextWriter writer() { return TextWriter{memory.video.data() + displayed_offset(), &memory.damage}; }

    // Cell access on the displayed buffer, 1-based; rows 1..25, columns 1..80.
    Cell cell(int row, int col) const;
    void set_cell(int row, int col, Cell c);

private:
    std::size_t displayed_offset() const { return memory.monochrome() ? 0 : 0x8000; }
};

}  // namespace pc
