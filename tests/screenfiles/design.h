// Small designs for the writers' tests: text put into a Canvas at a place, in one
// Attribute, and the DOS line ends a text file gets on disk.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "screen/canvas.h"

namespace writetest {

struct Paint {
    int row;
    int col;
    std::string_view text;
    std::uint8_t attr;
};

inline void paint(screen::Canvas& cv, std::initializer_list<Paint> paints) {
    for (const Paint& p : paints) {
        int col = p.col;
        for (char ch : p.text) {
            cv.chars[screen::at(p.row, col)] = static_cast<std::uint8_t>(ch);
            cv.attrs[screen::at(p.row, col)] = p.attr;
            ++col;
        }
    }
}

// The paints on an empty Canvas (every other cell 00h in 00h).
inline screen::Canvas design(std::initializer_list<Paint> paints) {
    screen::Canvas cv;
    paint(cv, paints);
    return cv;
}

// Every cell of rows 1..24 a blank in 07h, then the paints.
inline screen::Canvas blank_design(std::initializer_list<Paint> paints = {}) {
    screen::Canvas cv;
    for (int r = 1; r <= screen::kDesignRows; ++r)
        for (int c = 1; c <= 80; ++c) {
            cv.chars[screen::at(r, c)] = ' ';
            cv.attrs[screen::at(r, c)] = 0x07;
        }
    paint(cv, paints);
    return cv;
}

inline std::string crlf(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

}  // namespace writetest
