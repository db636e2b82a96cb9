#include "dbase/dbf_header.h"

#include <algorithm>
#include <array>
#include <vector>

#include "pc/dosfile.h"

namespace dbase {

namespace {

constexpr std::size_t kHeaderBytes = 32;
constexpr std::size_t kDescriptorBytes = 32;
constexpr std::size_t kNameBytes = 11;
constexpr std::uint8_t kTerminator = 0x0D;
constexpr std::size_t kBacklinkBytes = 263;  // Visual FoxPro: the path of its database container

// dBASE III to V, FoxBASE, FoxPro and Visual FoxPro, with and without memo files.
constexpr std::array<std::uint8_t, 16> kVersions = {0x02, 0x03, 0x04, 0x05, 0x30, 0x31, 0x32, 0x43,
                                                     0x63, 0x7B, 0x83, 0x8B, 0x8E, 0xCB, 0xF5, 0xFB};
constexpr std::string_view kFieldTypes = "CNLDMFBGPYTIVQW@O+0";

bool visual_foxpro(std::uint8_t version) { return version >= 0x30 && version <= 0x32; }

std::size_t word(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::size_t>(b[at]) | static_cast<std::size_t>(b[at + 1]) << 8;
}

bool name_sound(std::span<const std::uint8_t> name) {
    const auto end = std::find(name.begin(), name.end(), 0);
    if (end == name.begin() || end == name.end()) return false;  // empty, or no 00h in its 11 bytes
    return std::all_of(name.begin(), end, [](std::uint8_t c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
}

}  // namespace

std::optional<std::string> dbf_header_fault(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < kHeaderBytes) return "CUT SHORT";
    if (std::find(kVersions.begin(), kVersions.end(), bytes[0]) == kVersions.end()) return "VERSION";
    const std::size_t header_length = word(bytes, 8);
    const std::size_t record_length = word(bytes, 10);
    std::size_t fields = 0;
    std::size_t at = kHeaderBytes;
    for (; at < bytes.size() && bytes[at] != kTerminator; at += kDescriptorBytes) ++fields;
    if (at >= bytes.size()) return "CUT SHORT";
    const std::size_t extra = visual_foxpro(bytes[0]) ? 1 + kBacklinkBytes : 1;
    if (header_length != at + extra) return "HEADER LENGTH";
    if (bytes.size() < header_length) return "CUT SHORT";
    if (fields == 0) return "NO FIELDS";
    // A character field longer than 255 keeps its high byte in the decimal count, as
    // Clipper writes it.
    std::size_t sum = 1;
    std::size_t sum_long = 1;
    for (std::size_t i = 0; i < fields; ++i) {
        const auto d = bytes.subspan(kHeaderBytes + i * kDescriptorBytes, kDescriptorBytes);
        if (!name_sound(d.first(kNameBytes))) return "FIELD NAME";
        if (d[11] == 0 || kFieldTypes.find(static_cast<char>(d[11])) == std::string_view::npos) return "FIELD TYPE";
        sum += d[16];
        sum_long += d[11] == 'C' ? d[16] + (static_cast<std::size_t>(d[17]) << 8) : d[16];
    }
    if (record_length != sum && record_length != sum_long) return "RECORD LENGTH";
    return std::nullopt;
}

std::optional<std::string> dbf_file_fault(std::string_view file_name) {
    auto file = pc::DosFile::open_read(file_name, pc::FileMode::binary);
    if (!file) return "CAN'T READ";
    // The header length is a 16-bit number: the header never reaches past this.
    std::vector<std::uint8_t> bytes(0x10000);
    std::size_t got = 0;
    while (got < bytes.size()) {
        const std::size_t n = file->read(std::span(bytes).subspan(got));
        if (n == 0) break;
        got += n;
    }
    bytes.resize(got);
    return dbf_header_fault(bytes);
}

}  // namespace dbase
