// The reader of NAME.fields, and the check of typed answers against what it read: any
// file against any design. What is taken is sound: entries only for fields of the
// design, in field-list order, one each, no name twice, no property with a problem;
// written with encode_fields and read again, the same entries, the same keys of other
// tools. An answer taken is one its field takes again as it is.
// Input: the design's rows (a run of "@" a field), NAME.fields, typed answers (lines).
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "fuzz/support/fuzz_host.h"
#include "fuzz/support/fuzz_input.h"
#include "fuzz/support/work_folder.h"
#include "screen/canvas.h"
#include "screenfiles/field_check.h"
#include "screenfiles/field_runs.h"
#include "screenfiles/fields_file.h"

namespace {

using screenfiles::FieldEntry;
using screenfiles::FieldRun;

std::vector<FieldRun> design_runs(std::string_view rows) {
    screen::Canvas canvas;
    for (int row = 1; row <= screen::kDesignRows && !rows.empty(); ++row) {
        const std::size_t end = std::min(rows.find('\n'), rows.size());
        for (std::size_t c = 0; c < end && c < pc::kCols; ++c)
            canvas.chars[screen::at(row, static_cast<int>(c) + 1)] = static_cast<std::uint8_t>(rows[c]);
        rows.remove_prefix(std::min(end + 1, rows.size()));
    }
    return screenfiles::field_runs(canvas);
}

void check_entries(const screenfiles::FieldsFile& file, const std::vector<FieldRun>& runs) {
    for (std::size_t i = 0; i < file.entries.size(); ++i) {
        const FieldEntry& e = file.entries[i];
        bool on_design = false;
        for (const FieldRun& r : runs) on_design |= r.row == e.row && r.column == e.column && r.length == e.length;
        fuzz::check(on_design, "an entry for no field of the design was taken");
        fuzz::check(screenfiles::props_problems(e.props, e.length).empty(), "an entry with a problem was taken");
        if (i == 0) continue;
        const FieldEntry& before = file.entries[i - 1];
        fuzz::check(screenfiles::field_order(before.row, before.column, e.row, e.column), "entries out of order or twice");
        for (std::size_t j = 0; j < i; ++j)
            fuzz::check(e.props.name.empty() || !screenfiles::same_field_name(file.entries[j].props.name, e.props.name),
                        "one name for two fields");
    }
}

// Every typed line against every field taken.
void check_answers(const screenfiles::FieldsFile& file, std::string_view typed) {
    std::size_t lines = 0;
    while (!typed.empty() && lines++ < 64) {
        const std::size_t end = std::min(typed.find('\n'), typed.size());
        const std::string_view line = typed.substr(0, end);
        typed.remove_prefix(std::min(end + 1, typed.size()));
        for (const FieldEntry& e : file.entries) {
            const auto checked = screenfiles::check_answer(e.props, e.length, line);
            if (const auto* refused = std::get_if<screenfiles::Refused>(&checked)) {
                fuzz::check(!refused->message.empty(), "refused without a message");
                continue;
            }
            const std::string& value = std::get<screenfiles::Accepted>(checked).value;
            const bool number = e.props.kind == screenfiles::FieldKind::number;
            // A number's canonical text may take one more cell than was typed (-.5 as -0.5).
            fuzz::check(value.size() <= static_cast<std::size_t>(e.length) + (number ? 1 : 0),
                        "a value longer than its field");
            if (value.size() > static_cast<std::size_t>(e.length)) continue;
            const auto again = screenfiles::check_answer(e.props, e.length, value);
            const auto* same = std::get_if<screenfiles::Accepted>(&again);
            fuzz::check(same != nullptr && same->value == value, "a value typed again is not itself");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto parts = fuzz::split_parts(fuzz::as_text(data, size), 3);
    const std::vector<FieldRun> runs = design_runs(parts[0]);

    const screenfiles::FieldsRead read = screenfiles::parse_fields(parts[1], "DESIGN.fields", runs);
    fuzz::check(read.present, "a text read is not present");
    fuzz::check(read.file.entries.size() <= runs.size(), "more entries than fields");
    check_entries(read.file, runs);

    const std::string text = screenfiles::encode_fields(read.file);
    const screenfiles::FieldsRead again = screenfiles::parse_fields(text, "DESIGN.fields", runs);
    fuzz::check(again.problems.empty(), "what the writer wrote has a problem");
    fuzz::check(again.file == read.file, "written and read again, the entries differ");
    fuzz::check(screenfiles::encode_fields(again.file) == text, "written twice, two texts");

    // From the disk, found without regard to case, the same.
    fuzz::fresh_work_folder();
    fuzz::write_file("design.FIELDS", parts[1]);
    const screenfiles::FieldsRead from_disk = screenfiles::read_fields_file("DESIGN", runs);
    fuzz::check(from_disk.present && from_disk.file == read.file && from_disk.problems == read.problems,
                "the file on the disk reads otherwise");

    check_answers(read.file, parts[2]);
    return 0;
}
