#include "formrun/field_rules.h"

#include <algorithm>

#include "pc/program_exit.h"
#include "screenfiles/fields_file.h"

namespace formrun {

std::optional<std::vector<screenfiles::FieldProps>> read_field_rules(const std::string& base,
                                                                      const std::vector<FieldDef>& fields) {
    // Only a field wholly on the form can have properties; an entry for any other is
    // an entry for no field of the design.
    std::vector<screenfiles::FieldRun> runs;
    for (const FieldDef& f : fields)
        if (f.length >= 1 && field_cells(f) == static_cast<std::size_t>(f.length))
            runs.push_back({f.row, f.column, f.length, f.attribute});
    const screenfiles::FieldsRead read = screenfiles::read_fields_file(base, runs);
    if (!read.present) return std::nullopt;
    if (!read.problems.empty()) pc::fatal("\n" + read.problems.front() + " ");

    std::vector<screenfiles::FieldProps> props(fields.size());
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const auto entry = std::find_if(read.file.entries.begin(), read.file.entries.end(), [&](const auto& e) {
            return e.row == fields[i].row && e.column == fields[i].column && e.length == fields[i].length;
        });
        if (entry != read.file.entries.end()) props[i] = entry->props;
    }
    return props;
}

}  // namespace formrun
