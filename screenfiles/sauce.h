// SAUCE, the record that ANSI art files carry after their picture (the byte 1Ah, an
// optional COMNT block of 64-byte lines, then 128 bytes beginning "SAUCE00"): who made
// the picture and how a viewer shows it. Texts are code page 437, padded with blanks;
// numbers little-endian.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace screenfiles {

inline constexpr std::size_t kSauceBytes = 128;

// TFlags of a character picture.
inline constexpr std::uint8_t kSauceIce = 0x01;            // bright backgrounds, not blink
inline constexpr std::uint8_t kSauceEightDots = 0x02;      // letter spacing 8 pixels
inline constexpr std::uint8_t kSauceNineDots = 0x04;       // letter spacing 9 pixels
inline constexpr std::uint8_t kSauceCharacter = 1;         // DataType
inline constexpr std::uint8_t kSauceAnsi = 1;              // FileType of DataType 1

struct Sauce {
    std::string title;   // at most 35 bytes; as read, blanks and NULs at the end taken off
    std::string author;  // at most 20
    std::string group;   // at most 20
    std::string date;    // CCYYMMDD
    std::uint32_t file_size = 0;
    std::uint8_t data_type = kSauceCharacter;
    std::uint8_t file_type = kSauceAnsi;
    std::uint16_t tinfo[4] = {};  // for ANSI: width, lines, 0, 0
    std::uint8_t comments = 0;
    std::uint8_t flags = 0;
    std::string font;  // TInfoS, at most 22

    // The width a character picture asks for (0: none asked).
    int width() const;
    // iCE colours asked for.
    bool ice() const;
};

struct SauceSplit {
    std::string_view picture;  // the file without the record, its comments and the 1Ah before them
    std::optional<Sauce> sauce;
    std::size_t cut_record = 0;  // the bytes of a record cut short at the end, left out unread
};

// A record is the file's last 128 bytes when they begin "SAUCE"; whatever its FileSize
// and comment count say (often wrong), the COMNT block is found where it stands. Records
// before it (a file saved with its record and given a new one) are left out as well.
// A record cut short (a file whose end was lost) is "SAUCE00" in the last 127 bytes,
// after a 1Ah or a COMNT block, or followed by a NUL, as no text is: it is left out too.
SauceSplit split_sauce(std::string_view file);

// The 1Ah and the 128 bytes of the record, texts padded with blanks and cut to their
// fields, the font padded with NULs.
std::string encode_sauce(const Sauce& sauce);

}  // namespace screenfiles
