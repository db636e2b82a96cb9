/*
 * Turns the field list NAME.dfd into a vector of fields, one for each line and in the same order.
 * A line is first split into its numbers, then checked against the design's bounds, cut at column
 * 80 and entered in a table of cells that exposes overlaps. Only after the whole list has been
 * read are the properties and messages joined to the fields by index. Failures found here leave as
 * ExportError, so a caller never receives half a list.
 */
#include "export/form_fields.h"

#include <algorithm>
#include <string>

#include "export/screen_cells.h"
#include "pc/dosfile.h"
#include "screen/canvas.h"
#include "screen/text_util.h"
#include "screenfiles/fields_file.h"

namespace exporter {

FormField parse_form_field(std::string line) {
    FormField f;
    // Each call takes the next number off the front of line, so the order of these four statements
    // is the column order of the file. The mask and the step below make a signed 16-bit value:
    // 65535 becomes -1, 65537 becomes 1.
    f.row = screen::take_field_number(line) & 0xFFFF;
    f.col = screen::take_field_number(line) & 0xFFFF;
    f.length = screen::take_field_number(line) & 0xFFFF;
    f.attr = static_cast<std::uint8_t>(screen::take_field_number(line));
    // The form runner keeps 16 signed bits of each number.
    for (int* n : {&f.row, &f.col, &f.length})
        if (*n >= 0x8000) *n -= 0x10000;
    return f;
}

namespace {

void add_properties(std::string_view name, std::vector<FormField>& fields) {
    std::vector<screenfiles::FieldRun> runs;
    for (const FormField& f : fields) runs.push_back({f.row, f.col, f.length, f.attr});
    // The runs carry lengths already cut at column 80, not the lengths written in the list.
    const screenfiles::FieldsRead read = screenfiles::read_fields_file(name, runs);
    if (!read.problems.empty()) {
        std::string problems;
        for (const std::string& p : read.problems) problems += (problems.empty() ? "" : "\n") + p;
        throw ExportError(problems);
    }
    // props is matched to fields by position alone, so runs must keep the order of fields.
    std::vector<screenfiles::FieldProps> props = screenfiles::props_of_fields(read.file, runs);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        fields[i].props = std::move(props[i]);
        fields[i].message = screenfiles::rule_message(fields[i].props, fields[i].length);
    }
}

}  // namespace

std::vector<FormField> read_form_fields(std::string_view name) {
    const std::string file = std::string(name) + ".dfd";
    std::vector<FormField> fields;
    auto in = pc::DosFile::open_read(file, pc::FileMode::text);
    if (!in) {
        // A missing list means a form without fields; one that exists but will not open is an
        // error.
        if (pc::dos_exists(file)) throw ExportError(file + " cannot be read");
        // Called even with no fields, so a damaged NAME.fields is still reported.
        add_properties(name, fields);
        return fields;
    }
    // The line of the field that holds each cell, 0 for none. Fields that never share a
    // cell are at most as many as the design has cells, which bounds the programs.
    std::vector<int> holder(static_cast<std::size_t>(screen::kDesignRows * kCols), 0);
    for (int number = 1;; ++number) {
        auto line = in->read_line(pc::kLineBuffer);
        if (!line) break;
        if (!line->empty() && line->back() == '\n') line->pop_back();
        FormField f = parse_form_field(std::move(*line));
        const std::string where = file + ", line " + std::to_string(number) + ": a field at row " +
                                  std::to_string(f.row) + ", column " + std::to_string(f.col) + ", " +
                                  std::to_string(f.length) + " long, ";
        if (f.row < 1 || f.row > screen::kDesignRows || f.col < 1 || f.col > kCols || f.length < 1)
            throw ExportError(where + "has no cell on the design");
        // A field at column 78 with length 10 keeps 81 - 78 = 3 cells. The text in where was built
        // before this, so messages give the length as written.
        f.length = std::min(f.length, kCols + 1 - f.col);
        for (int c = f.col; c < f.col + f.length; ++c) {
            int& held = holder[static_cast<std::size_t>((f.row - 1) * kCols + c - 1)];
            if (held != 0)
                throw ExportError(where + "shares column " + std::to_string(c) + " with the field of line " +
                                  std::to_string(held));
            // Line numbers start at 1, which leaves 0 free to mean an unclaimed cell.
            held = number;
        }
        fields.push_back(f);
    }
    // Checked before the properties are added, so a list whose reading failed is not passed on as
    // a shorter form.
    if (!in->close()) throw ExportError(file + " cannot be read to its end");
    add_properties(name, fields);
    return fields;
}

}  // namespace exporter
