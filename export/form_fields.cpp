/*
 * Turns the lines of a field list into FormField records that fit on the design. parse_form_field
 * only takes the numbers apart, in the order row, column, length, Attribute. read_form_fields
 * calls it for each line, refuses a field that has no cell and then cuts the length, so callers
 * get fields in file order.
 */
#include "export/form_fields.h"

#include <algorithm>
#include <string>

#include "export/screen_cells.h"
#include "pc/dosfile.h"
#include "screen/canvas.h"
#include "screen/text_util.h"

namespace exporter {

FormField parse_form_field(std::string line) {
    FormField f;
    // The mask leaves 0..65535 for the fold to signed below: 65535 becomes -1, which
    // read_form_fields then refuses.
    f.row = screen::take_field_number(line) & 0xFFFF;
    f.col = screen::take_field_number(line) & 0xFFFF;
    f.length = screen::take_field_number(line) & 0xFFFF;
    f.attr = static_cast<std::uint8_t>(screen::take_field_number(line));
    // The form runner keeps 16 signed bits of each number.
    for (int* n : {&f.row, &f.col, &f.length})
        if (*n >= 0x8000) *n -= 0x10000;
    return f;
}

std::vector<FormField> read_form_fields(std::string_view name) {
    const std::string file = std::string(name) + ".dfd";
    std::vector<FormField> fields;
    auto in = pc::DosFile::open_read(file, pc::FileMode::text);
    if (!in) {
        if (pc::dos_exists(file)) throw ExportError(file + " cannot be read");
        return fields;
    }
    for (int number = 1;; ++number) {
        auto line = in->read_line(pc::kLineBuffer);
        if (!line) break;
        if (!line->empty() && line->back() == '\n') line->pop_back();
        FormField f = parse_form_field(std::move(*line));
        if (f.row < 1 || f.row > screen::kDesignRows || f.col < 1 || f.col > kCols || f.length < 1)
            throw ExportError(file + ", line " + std::to_string(number) + ": a field at row " +
                              std::to_string(f.row) + ", column " + std::to_string(f.col) + ", " +
                              std::to_string(f.length) + " long, has no cell on the design");
        // The column has been checked, so at least one cell remains. At column 78 a length of 10
        // becomes 81 - 78 = 3.
        f.length = std::min(f.length, kCols + 1 - f.col);
        fields.push_back(f);
    }
    if (!in->close()) throw ExportError(file + " cannot be read to its end");
    return fields;
}

}  // namespace exporter
