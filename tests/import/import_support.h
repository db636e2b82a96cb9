// What the import tests share: byte strings with '~' for ESC, SAUCE records written byte
// by byte (as the editors in the wild write them, faults and all), and a picture's
// window compared with the cells a case expects.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "import/picture.h"

namespace import_test {

std::string esc(std::string s);

struct RawSauce {
    std::string title, author, group;
    std::uint32_t file_size = 0;
    std::uint16_t width = 80;
    std::uint16_t lines = 25;
    std::uint8_t comments = 0;
    std::uint8_t flags = 0;
    char pad = ' ';  // what fills the texts: blanks, or NULs as some editors write
};

// The 128 bytes of the record alone.
std::string raw_sauce(const RawSauce& s);

// Text from (row, col) on in one attribute (code page 437 bytes).
struct Span {
    int row;
    int col;
    std::string text;
    std::uint8_t attr;
};

// Empty when the window holds the spans and blanks in `blank` everywhere else; else
// the first difference.
std::string window_mismatch(const importer::Picture& p, const std::vector<Span>& spans, std::uint8_t blank = 0x07);

}  // namespace import_test
