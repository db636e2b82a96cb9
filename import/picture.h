// An ANSI or plain text file as a terminal shows it: its SAUCE record left out, its
// text (UTF-8 or code page 437) printed through the PC's console driver on a screen as
// wide as the picture was made for, reading what today's terminals do as well. Of the
// rows that scroll off the screen's top and the screen left at the end, a window of
// the design's 24 rows and 80 columns is kept.
#pragma once

#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "pc/video.h"
#include "screenfiles/sauce.h"

namespace importer {

inline constexpr int kWindowRows = 24;
inline constexpr int kWindowCols = 80;
// What a text file may hold at its start: a file with a NUL in its first 4 KB is no text.
inline constexpr std::size_t kTextProbeBytes = 4096;
// The widest screen a picture is read on, whatever its SAUCE record asks: every line
// feed and erase costs a row of it, and pictures are not nearly as wide.
inline constexpr int kMostColumns = 1024;

enum class Encoding { automatic, utf8, cp437 };

struct ReadOptions {
    Encoding encoding = Encoding::automatic;
    bool ice = false;  // bright backgrounds as the blink bit (also when SAUCE asks for it)
    int first_row = 1;  // the window's first row and column in the picture
    int first_col = 1;
};

struct Picture {
    std::optional<screenfiles::Sauce> sauce;
    bool utf8 = false;      // how the text was read
    bool ice = false;
    int width = kWindowCols;  // the screen's columns: SAUCE's width (at most kMostColumns), else 80
    int rows = 0;           // rows of the picture: down to the last one drawn on
    int drawn_cols = 0;     // the last column drawn on in any row
    int at_signs = 0;       // "@" in the window, which the painter takes for field markers
    std::vector<std::string> warnings;  // what was read otherwise than the file asked
    std::array<pc::Cell, kWindowRows * kWindowCols> window{};

    pc::Cell at(int row, int col) const {  // 1-based, in the window
        return window[static_cast<std::size_t>((row - 1) * kWindowCols + col - 1)];
    }
};

// A file that cannot be a picture: the message, without the file's name.
struct ImportError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Auto reads UTF-8 when the text is valid UTF-8 holding at least one character of
// more than one byte, else code page 437. The text ends at the first 1Ah. Throws
// ImportError for a file that is not text.
Picture read_picture(std::string_view file, const ReadOptions& options);

// Valid UTF-8 with a character of more than one byte.
bool reads_as_utf8(std::string_view text);

}  // namespace importer
