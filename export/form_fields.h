// The fields of a design's form, from its field list NAME.dfd: row, column, length and
// Attribute of each line, read as the form runner reads them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "screenfiles/field_props.h"

namespace exporter {

struct FormField {
    int row = 1;  // 1..24
    int col = 1;  // 1..80
    int length = 1;  // the cells on the design: at least 1, never past column 80
    std::uint8_t attr = 0x07;
    screenfiles::FieldProps props;  // from NAME.fields; none without one
    std::string message;  // what row 25 says when an answer does not fit the field
    friend bool operator==(const FormField&, const FormField&) = default;
};

// Every line of NAME.dfd, in order; none when there is no NAME.dfd. A field that runs
// past column 80 is cut there, as the form runner cuts it. Throws ExportError for a
// field list that cannot be read, for a line whose field has no cell on the design
// (off rows 1..24 or columns 1..80, or a length below 1): its answer would have no
// place, and leaving it out would give the answers after it to the wrong fields; and
// for a field that shares a cell with one before it, which a program could show only
// by drawing one answer over the other. So a list has at most one field per cell.
// The properties come from NAME.fields beside the design, where there is one; a
// damaged one throws ExportError with the reader's problems, one to a line. Every
// field gets its message (screenfiles::rule_message).
std::vector<FormField> read_form_fields(std::string_view name);

// One line of a field list, without its line end, as the form runner takes it apart;
// the length is as written, not yet cut.
FormField parse_form_field(std::string line);

}  // namespace exporter
