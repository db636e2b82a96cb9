#include "formrun/field_rules.h"

#include "pc/program_exit.h"
#include "screenfiles/fields_file.h"

namespace formrun {

std::optional<std::vector<screenfiles::FieldProps>> read_field_rules(const std::string& base,
                                                                      const std::vector<FieldDef>& fields) {
    // Only a field wholly on the form can have properties; an entry for any other is
    // an entry for no field of the design.
    std::vector<screenfiles::FieldRun> all, on_form;
    for (const FieldDef& f : fields) {
        all.push_back({f.row, f.column, f.length, f.attribute});
        if (f.length >= 1 && field_cells(f) == static_cast<std::size_t>(f.length)) on_form.push_back(all.back());
    }
    const screenfiles::FieldsRead read = screenfiles::read_fields_file(base, on_form);
    if (!read.present) return std::nullopt;
    if (!read.problems.empty()) pc::fatal("\n" + read.problems.front() + " ");
    return screenfiles::props_of_fields(read.file, all);
}

}  // namespace formrun
