/*
 * Writes the design's runs of "@" as field lines, and counts the usable lines of such a file.
 */
#include "screenfiles/field_list.h"

#include "pc/dosfile.h"
#include "screen/colours.h"
#include "screen/text_util.h"

namespace screenfiles {

std::string encode_field_list(const screen::Canvas& canvas) {
    std::string out;
    for (int r = 1; r <= screen::kDesignRows; ++r) {
        for (int c = 1; c <= pc::kCols; ++c) {
            if (canvas.chars[screen::at(r, c)] != '@') continue;
            const std::uint8_t attr = canvas.attrs[screen::at(r, c)];
            // A run ends at column 80 at the latest; one that goes on in the next row becomes a
            // second field. Five cells from row 5, column 10 in attribute 7 give "5 10 5 7 " and
            // the escape text.
            int length = 1;
            while (c + length <= pc::kCols && canvas.chars[screen::at(r, c + length)] == '@') ++length;
            out += std::to_string(r) + ' ' + std::to_string(c) + ' ' + std::to_string(length) + ' ' +
                   std::to_string(attr) + ' ' + screen::attribute_to_ansi(attr, screen::AnsiStyle::combined) + '\n';
            // The loop's own ++c then lands just past the run: 10 + 4, then 15.
            c += length - 1;
        }
    }
    return out;
}

std::size_t fields_in_file(std::string_view file_name) {
    auto file = pc::DosFile::open_read(file_name, pc::FileMode::text);
    if (!file) return 0;
    std::size_t n = 0;
    while (std::optional<std::string> line = file->read_line(pc::kLineBuffer)) {
        if (line->ends_with('\n')) line->pop_back();
        // Each call consumes its number, so the order must follow the columns of the file. An
        // empty line reads as zeros and is not counted.
        const int row = screen::take_field_number(*line);
        const int col = screen::take_field_number(*line);
        const int length = screen::take_field_number(*line);
        if (row >= 1 && row <= screen::kDesignRows && col >= 1 && col <= pc::kCols && length >= 1) ++n;
    }
    return n;
}

}  // namespace screenfiles
