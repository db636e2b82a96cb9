/*
 * Writes the runs of "@" on a canvas as field-list lines, and counts the lines of such a file that
 * describe a usable field.
 */
#include "screenfiles/field_list.h"

#include "pc/dosfile.h"
#include "screen/colours.h"
#include "screen/text_util.h"
#include "screenfiles/field_runs.h"

namespace screenfiles {

std::string encode_field_list(const screen::Canvas& canvas) {
    std::string out;
    for (const FieldRun& f : field_runs(canvas))
        out += std::to_string(f.row) + ' ' + std::to_string(f.column) + ' ' + std::to_string(f.length) + ' ' +
               std::to_string(f.attribute) + ' ' + screen::attribute_to_ansi(f.attribute, screen::AnsiStyle::combined) +
               '\n';
    return out;
}

std::size_t fields_in_file(std::string_view file_name) {
    auto file = pc::DosFile::open_read(file_name, pc::FileMode::text);
    if (!file) return 0;
    std::size_t n = 0;
    while (std::optional<std::string> line = file->read_line(pc::kLineBuffer)) {
        if (line->ends_with('\n')) line->pop_back();
        // Each call takes its number off the front of the line, so the order row, column, length
        // must stay. A line beginning "6 51 12 7" gives 6, 51 and 12 and counts; the rest is not
        // looked at.
        const int row = screen::take_field_number(*line);
        const int col = screen::take_field_number(*line);
        const int length = screen::take_field_number(*line);
        if (row >= 1 && row <= screen::kDesignRows && col >= 1 && col <= pc::kCols && length >= 1) ++n;
    }
    return n;
}

}  // namespace screenfiles
