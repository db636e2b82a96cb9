// The parts of the PC's address space that the programs reach: the BIOS data area
// (segment 0040h) and text video memory (segment B000h, 64 KiB, which holds the
// monochrome buffer at B000h:0000h and the colour buffer at B000h:8000h, the same
// memory as B800h:0000h).
#pragma once

#include <array>
#include <cstdint>

#include "pc/text_damage.h"

namespace pc {

inline constexpr std::uint16_t kBiosDataSegment = 0x0040;
inline constexpr std::uint16_t kMonoSegment = 0xB000;
inline constexpr std::uint16_t kColourSegment = 0xB800;

inline constexpr std::uint16_t kEquipmentWordOffset = 0x0010;
inline constexpr std::uint16_t kCrtcBaseOffset = 0x0063;

// Equipment word of an 80 x 25 colour adapter (bits 4-5 = 10b) and the matching
// CRT controller base port.
inline constexpr std::uint16_t kColourEquipmentWord = 0x0020;
inline constexpr std::uint16_t kColourCrtcBase = 0x03D4;

struct Memory {
    std::array<std::uint8_t, 0x100> bios_data{};
    std::array<std::uint8_t, 0x10000> video{};
    // The rows of text changed (pc/text_damage.h). Every write into video goes through
    // write_byte or a TextWriter, which keep it; a change of the display adapter in the
    // equipment word changes every row shown.
    TextDamage damage;

    Memory();

    // Word access as the CPU does it, little-endian. Only the two segments above are
    // backed; other addresses read 0 and ignore writes (nothing in the system uses them).
    // A write that changes a text cell stamps its row in damage.
    std::uint16_t read_word(std::uint16_t segment, std::uint16_t offset) const;
    void write_word(std::uint16_t segment, std::uint16_t offset, std::uint16_t value);
    std::uint8_t read_byte(std::uint16_t segment, std::uint16_t offset) const;
    void write_byte(std::uint16_t segment, std::uint16_t offset, std::uint8_t value);

    std::uint16_t equipment_word() const {
        return static_cast<std::uint16_t>(bios_data[kEquipmentWordOffset] | bios_data[kEquipmentWordOffset + 1] << 8);
    }
    void set_equipment_word(std::uint16_t w) { write_word(kBiosDataSegment, kEquipmentWordOffset, w); }
    bool monochrome() const { return (equipment_word() & 0x30) == 0x30; }
};

}  // namespace pc
