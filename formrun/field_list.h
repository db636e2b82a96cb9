// The field list of a form (NAME.dfd): one FieldDef per line, in the order of the
// file, each with the escape text that gives the console the field's colour.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace pc {
class DosFile;
}

namespace formrun {

inline constexpr std::size_t kMaxFields = 100;
inline constexpr std::size_t kAnswerMax = 81;

struct FieldDef {
    std::int16_t row = 0;
    std::int16_t column = 0;
    std::int16_t length = 0;
    std::uint8_t attribute = 0;
    std::string colour;  // separate-style escape text of the attribute
};

// A line without its line end: row, column, length and attribute, each read from at
// most four characters; whatever follows the fourth number is ignored.
FieldDef parse_field_line(std::string line);

// At most kMaxFields lines, until the end of the file. A line longer than the buffer
// is taken in portions, each a line of its own.
std::vector<FieldDef> read_field_list(pc::DosFile& file);

// The number of the field's cells that lie on the form: its run along its row, cut at
// column 80. A field off rows 1..24 or columns 1..80, or of a length below 1, has
// none. Nothing is ever drawn or typed beyond these cells.
std::size_t field_cells(const FieldDef& field);

// A line as read, without the line feed at its end (a line may lack one).
std::string without_line_end(std::string line);

}  // namespace formrun
