/*
 * Carries field properties between the fields file and the runs of "@" on the design.
 * design_fields drops entries without properties when a file has been read; fields_to_write goes
 * the other way and lays the kept properties over the current runs. write_fields_file compares
 * that result with the file on disk through same_properties and decides from it between writing,
 * removing and leaving the file.
 */
#include "screenfiles/design_fields.h"

#include <algorithm>

#include "pc/dosfile.h"
#include "pc/safe_file.h"
#include "screenfiles/write_design.h"

namespace screenfiles {

namespace {

std::vector<FieldEntry> with_properties(const std::vector<FieldEntry>& entries) {
    std::vector<FieldEntry> kept;
    std::copy_if(entries.begin(), entries.end(), std::back_inserter(kept),
                 [](const FieldEntry& e) { return !e.props.empty(); });
    return kept;
}

int refuse(std::string_view message) {
    show_write_failure(message);
    return -1;
}

}  // namespace

DesignFields design_fields(const FieldsFile& read) { return {{with_properties(read.entries), read.unknown}, {}}; }

// A run takes over properties only when row, column and length all agree: those kept for row 6,
// column 51, length 12 do not reach a run of length 11 there.
FieldsFile fields_to_write(const FieldsFile& props, std::span<const FieldRun> runs) {
    FieldsFile out{{}, props.unknown};
    bool any = false;
    for (const FieldRun& r : runs) {
        FieldEntry& e = out.entries.emplace_back(FieldEntry{r.row, r.column, r.length, {}});
        const auto found = std::find_if(props.entries.begin(), props.entries.end(), [&](const FieldEntry& p) {
            return p.row == r.row && p.column == r.column && p.length == r.length;
        });
        // The entry stays without properties, since the file lists every field once one of them
        // has any.
        if (found == props.entries.end()) continue;
        e.props = found->props;
        any |= !e.props.empty();
    }
    if (!any) out.entries.clear();
    return out;
}

bool same_properties(const FieldsFile& a, const FieldsFile& b) {
    return a.unknown == b.unknown && with_properties(a.entries) == with_properties(b.entries);
}

std::string field_names(std::span<const FieldEntry> entries) {
    std::string out;
    for (const FieldEntry& e : entries) {
        if (!out.empty()) out += ", ";
        out += e.props.name.empty() ? "ROW " + std::to_string(e.row) + " COL " + std::to_string(e.column) : e.props.name;
    }
    return out;
}

int write_fields_file(std::string_view name, std::span<const FieldRun> runs, const DesignFields& fields) {
    const std::string file = fields_file_name(name);
    const FieldsFile out = fields_to_write(fields.file, runs);
    // A present file with problems does not count as holding the properties, so it is rewritten or
    // removed.
    const FieldsRead there = read_fields_file(name, runs);
    // A file that gives the fields what they have is left as its author wrote it.
    const bool holds_them = there.present && there.problems.empty() && same_properties(there.file, out);
    if (!out.entries.empty() && !holds_them) {
        auto f = pc::SafeFile::create(file, pc::FileMode::binary);
        if (!f) return refuse("CAN'T CREATE FIELDS FILE");
        f->write(encode_fields(out));
        if (!f->commit()) return refuse("CAN'T WRITE FIELDS FILE");
    } else if (out.entries.empty() && there.present && !holds_them) {
        if (!pc::dos_remove(file)) return refuse("CAN'T REMOVE " + file);
        show_write_failure("NO FIELD HAS PROPERTIES: " + file + " REMOVED");
    }
    // Reached only once the file has been written, removed or left, so a failure returns -1
    // without naming the dropped fields.
    if (!fields.gone.empty()) {
        const std::size_t n = fields.gone.size();
        show_write_failure(std::to_string(n) + (n == 1 ? " FIELD GONE, ITS" : " FIELDS GONE, THEIR") +
                           " PROPERTIES DROPPED: " + field_names(fields.gone));
    }
    return 0;
}

}  // namespace screenfiles
