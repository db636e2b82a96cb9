// NAME.fields: the properties of a design's fields, in JSON beside the design, which a
// person can edit and any program can read. One object with a list "fields", one entry
// per field in field-list order; "row", "column" and "length" say which field (as
// NAME.dfd does), every other key is optional. Keys this system does not know are kept
// as they are.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "screenfiles/field_props.h"
#include "screenfiles/field_runs.h"

namespace screenfiles {

struct FieldEntry {
    int row = 1;
    int column = 1;
    int length = 1;
    FieldProps props;
    friend bool operator==(const FieldEntry&, const FieldEntry&) = default;
};

struct FieldsFile {
    std::vector<FieldEntry> entries;  // field-list order
    std::vector<UnknownKey> unknown;  // the object's keys beside "fields"
    friend bool operator==(const FieldsFile&, const FieldsFile&) = default;
};

struct FieldsRead {
    bool present = false;  // there was a file to read
    FieldsFile file;       // the sound entries
    // What is wrong and where, one text each, beginning with the file's name:
    // "SAMPLE.fields LINE 4: NOT JSON", "SAMPLE.fields ENTRY 3 (ROW 6 COL 26 LEN 6):
    // MIN ABOVE MAX". An entry with a problem is left out whole.
    std::vector<std::string> problems;
};

// Larger files are refused unread: a design has at most 1,920 fields.
inline constexpr std::size_t kFieldsFileMax = 1 << 20;

// "NAME.fields"
std::string fields_file_name(std::string_view design_name);

// The text of a NAME.fields, its entries matched to the fields of the design (by row,
// column and length); label names the file in the problems.
FieldsRead parse_fields(std::string_view text, std::string_view label, std::span<const FieldRun> design);

// The properties of each field, in the fields' own order; a field without an entry
// has none.
std::vector<FieldProps> props_of_fields(const FieldsFile& file, std::span<const FieldRun> fields);

// NAME.fields beside the design, found without regard to case as the design's files
// are; not present when there is none.
FieldsRead read_fields_file(std::string_view design_name, std::span<const FieldRun> design);

// The file's text: one line per entry, the known keys in a fixed order and only where
// they differ from their defaults, the unknown ones after them as they were read.
std::string encode_fields(const FieldsFile& file);

}  // namespace screenfiles
