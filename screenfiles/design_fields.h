// The properties of a design's fields while the painter edits it: those of the fields
// on the design, by the place and length of their run of "@", and those whose field is
// gone since, which the next WRITE of the field list drops and names.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "screenfiles/fields_file.h"

namespace screenfiles {

struct DesignFields {
    FieldsFile file;               // the fields that have properties, in field-list order; the file's own keys
    std::vector<FieldEntry> gone;  // where their field was
    friend bool operator==(const DesignFields&, const DesignFields&) = default;
};

// The properties a NAME.fields gave: its entries that hold any.
DesignFields design_fields(const FieldsFile& read);

// What NAME.fields holds for the design: one entry per field in field-list order, each
// with its properties, and the file's own keys; no entry at all when no field has any.
FieldsFile fields_to_write(const FieldsFile& props, std::span<const FieldRun> runs);

// The two give every field the same properties and hold the same keys of their own; an
// entry without properties counts for nothing.
bool same_properties(const FieldsFile& a, const FieldsFile& b);

// Fields for a message: each by its name, or where it was ("ROW 6 COL 51").
std::string field_names(std::span<const FieldEntry> entries);

// NAME.fields for the design as WRITE of the field list leaves it: written when a field
// has properties (left as it is when it holds them already), removed when none has and
// it holds any, and the properties whose field is gone named. Result 0, or -1 after a
// message that it could not be written or removed.
int write_fields_file(std::string_view name, std::span<const FieldRun> runs, const DesignFields& fields);

}  // namespace screenfiles
