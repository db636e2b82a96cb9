// What the answers of a form must be: the properties of its fields, from NAME.fields
// beside the design.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "formrun/field_list.h"
#include "screenfiles/field_props.h"

namespace formrun {

// One FieldProps for each field of the list (none set for a field the file leaves
// out); nothing when there is no NAME.fields. A file with any problem is fatal, its
// first problem named: a form that should be checked never runs unchecked.
std::optional<std::vector<screenfiles::FieldProps>> read_field_rules(const std::string& base,
                                                                      const std::vector<FieldDef>& fields);

}  // namespace formrun
