/*
 * Maps segment:offset addresses onto two arrays, the BIOS data area and video memory, and records
 * in damage which rows have changed. Word access is built from two byte accesses, so the
 * constructor's writes and the equipment word pass through the checks in write_byte too.
 */
#include "pc/memory.h"

namespace pc {

namespace {

// Different pairs can name one byte: B800h:0000h and B000h:8000h both give B8000h, index 8000h of
// video.
long linear(std::uint16_t segment, std::uint16_t offset) {
    return static_cast<long>(segment) * 16 + offset;
}

}  // namespace

Memory::Memory() {
    set_equipment_word(kColourEquipmentWord);
    write_word(kBiosDataSegment, kCrtcBaseOffset, kColourCrtcBase);
}

std::uint8_t Memory::read_byte(std::uint16_t segment, std::uint16_t offset) const {
    const long a = linear(segment, offset);
    const long bios = linear(kBiosDataSegment, 0);
    const long vid = linear(kMonoSegment, 0);
    if (a >= bios && a < bios + static_cast<long>(bios_data.size())) return bios_data[a - bios];
    if (a >= vid && a < vid + static_cast<long>(video.size())) return video[a - vid];
    return 0;
}

void Memory::write_byte(std::uint16_t segment, std::uint16_t offset, std::uint8_t value) {
    const long a = linear(segment, offset);
    const long bios = linear(kBiosDataSegment, 0);
    const long vid = linear(kMonoSegment, 0);
    if (a >= bios && a < bios + static_cast<long>(bios_data.size())) {
        const auto i = static_cast<std::size_t>(a - bios);
        // Compared before the store, while the old value is still there: 20h to 30h changes the
        // adapter bits, 20h to 21h does not.
        const bool adapter = (i == kEquipmentWordOffset && ((bios_data[i] ^ value) & 0x30) != 0);
        bios_data[i] = value;
        if (adapter) damage.mark_all();
    } else if (a >= vid && a < vid + static_cast<long>(video.size())) {
        const auto i = static_cast<std::size_t>(a - vid);
        // Writing the value already there stamps no row.
        if (video[i] == value) return;
        video[i] = value;
        damage.mark_offset(i);
    }
}

std::uint16_t Memory::read_word(std::uint16_t segment, std::uint16_t offset) const {
    return static_cast<std::uint16_t>(read_byte(segment, offset) |
                                      read_byte(segment, static_cast<std::uint16_t>(offset + 1)) << 8);
}

void Memory::write_word(std::uint16_t segment, std::uint16_t offset, std::uint16_t value) {
    write_byte(segment, offset, static_cast<std::uint8_t>(value & 0xFF));
    write_byte(segment, static_cast<std::uint16_t>(offset + 1), static_cast<std::uint8_t>(value >> 8));
}

}  // namespace pc
