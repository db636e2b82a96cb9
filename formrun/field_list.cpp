/*
 * Turns the lines of a field list into FieldDef records and measures how much of each lies on the
 * form. Positions are stored as read, even when off the form; field_cells alone judges them, so
 * drawing and input both rely on it.
 */
#include "formrun/field_list.h"

#include <algorithm>

#include "pc/dosfile.h"
#include "pc/video.h"
#include "screen/canvas.h"
#include "screen/colours.h"
#include "screen/text_util.h"

namespace formrun {

namespace {
// The rows of a design and of the screen file; row 25 is left to the console, whose
// line feed there would scroll the whole form.
constexpr int kFormRows = screen::kDesignRows;
}  // namespace

FieldDef parse_field_line(std::string line) {
    FieldDef f;
    // Each call takes its number off the front of line, so these four must keep the order of the
    // file.
    f.row = static_cast<std::int16_t>(screen::take_field_number(line));
    f.column = static_cast<std::int16_t>(screen::take_field_number(line));
    f.length = static_cast<std::int16_t>(screen::take_field_number(line));
    f.attribute = static_cast<std::uint8_t>(screen::take_field_number(line));
    f.colour = screen::colour_spec_to_ansi(screen::attribute_to_colour_spec(f.attribute), screen::AnsiStyle::separate);
    return f;
}

std::vector<FieldDef> read_field_list(pc::DosFile& file) {
    std::vector<FieldDef> fields;
    while (fields.size() < kMaxFields) {
        auto line = file.read_line(pc::kLineBuffer);
        if (!line) break;
        fields.push_back(parse_field_line(without_line_end(std::move(*line))));
    }
    return fields;
}

std::size_t field_cells(const FieldDef& f) {
    if (f.row < 1 || f.row > kFormRows || f.column < 1 || f.column > pc::kCols || f.length < 1) return 0;
    // Column 78 with length 10 gives min(10, 81 - 78) = 3 cells, columns 78 to 80.
    return static_cast<std::size_t>(std::min<int>(f.length, pc::kCols + 1 - f.column));
}

std::string without_line_end(std::string line) {
    if (!line.empty() && line.back() == '\n') line.pop_back();
    return line;
}

}  // namespace formrun
