// The field list reader and the form runner: any screen file and field list, with any
// answers, redirected and typed, with or without NAME.fields. A field is never given
// more characters than it has cells on the form, nor a cell off the form; with
// NAME.fields, every answer written is one its field takes again as it is, and a file
// with a problem ends the run before NAME.dat is touched.
// Input: NAME.scr, NAME.dfd, the answers (lines for the standard input, keys at the
// console), NAME.fields (none when empty).
#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "formrun/field_list.h"
#include "formrun/field_rules.h"
#include "formrun/formrun.h"
#include "fuzz/support/fuzz_host.h"
#include "fuzz/support/fuzz_input.h"
#include "fuzz/support/work_folder.h"
#include "pc/dosfile.h"
#include "pc/key_codes.h"
#include "pc/machine.h"
#include "pc/run.h"
#include "screen/canvas.h"
#include "screenfiles/field_check.h"

namespace {

constexpr std::size_t kMaxKeys = 400;

std::vector<formrun::FieldDef> read_fields() {
    auto file = pc::DosFile::open_read("FORM.dfd", pc::FileMode::text);
    fuzz::check(file.has_value(), "the field list did not open");
    std::vector<formrun::FieldDef> fields = formrun::read_field_list(*file);
    fuzz::check(fields.size() <= formrun::kMaxFields, "too many fields read");
    for (const formrun::FieldDef& f : fields) {
        const std::size_t cells = formrun::field_cells(f);
        if (cells == 0) continue;
        fuzz::check(f.row >= 1 && f.row <= screen::kDesignRows && f.column >= 1, "a field off the form has cells");
        fuzz::check(static_cast<std::size_t>(f.column) + cells - 1 <= pc::kCols, "a field runs past column 80");
    }
    return fields;
}

using Rules = std::optional<std::vector<screenfiles::FieldProps>>;

void check_answer(const formrun::FieldDef& field, const Rules& rules, std::size_t index, std::string_view answer) {
    const std::size_t cells = std::min(formrun::field_cells(field), formrun::kAnswerMax);
    if (!rules) {
        fuzz::check(answer.size() <= cells, "an answer longer than its field");
        return;
    }
    const screenfiles::FieldProps& props = (*rules)[index];
    // A number's canonical text may take one cell more than was typed (-.5 as -0.5).
    const bool number = props.kind == screenfiles::FieldKind::number;
    fuzz::check(answer.size() <= cells + (number ? 1 : 0), "a checked answer longer than its field");
    if (answer.size() > cells) return;
    const auto again = screenfiles::check_answer(props, static_cast<int>(formrun::field_cells(field)), answer);
    const auto* accepted = std::get_if<screenfiles::Accepted>(&again);
    fuzz::check(accepted != nullptr && accepted->value == answer, "an answer written that its field does not take");
}

// The answers, one per line of NAME.dat (CR LF ends each but an unfinished last one).
void check_answers(const std::vector<formrun::FieldDef>& fields, const Rules& rules) {
    std::string data = fuzz::read_file("FORM.dat");
    std::size_t field = 0;
    for (std::size_t end; (end = data.find("\r\n")) != std::string::npos; data.erase(0, end + 2), ++field) {
        fuzz::check(field < fields.size(), "more answers than fields");
        check_answer(fields[field], rules, field, std::string_view(data).substr(0, end));
    }
    if (!data.empty()) {
        fuzz::check(field < fields.size(), "more answers than fields");
        check_answer(fields[field], rules, field, data);
    }
}

void run_form(const std::vector<formrun::FieldDef>& fields, const Rules& rules, bool fatal, bool redirected,
              std::string_view answers) {
    fuzz::write_file("FORM.dat", "before");
    fuzz::FuzzHost host;
    if (redirected) host.set_stdin(answers);
    else {
        fuzz::type_script(host, answers, kMaxKeys);
        host.key(pc::key::kCtrlZ);  // the input ends, the run completes
    }
    const auto machine = std::make_unique<pc::Machine>(host);
    const pc::Outcome out = pc::run_program(*machine, [] { formrun::formrun({"FORM"}); });
    if (fatal) {
        fuzz::check(out.status == 255, "a NAME.fields with a problem did not end the run");
        fuzz::check(fuzz::read_file("FORM.dat") == "before", "NAME.dat changed before a fatal NAME.fields");
        return;
    }
    // 130: Ctrl-C, the answers so far kept.
    if (out.status == 0 || out.status == 130) check_answers(fields, rules);
}

// The properties as formrun reads them; fatal when the file has a problem.
Rules read_rules(const std::vector<formrun::FieldDef>& fields, bool& fatal) {
    fuzz::FuzzHost host;
    const auto machine = std::make_unique<pc::Machine>(host);
    Rules rules;
    const pc::Outcome out = pc::run_program(*machine, [&] { rules = formrun::read_field_rules("FORM", fields); });
    fatal = out.status == 255;
    return rules;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto parts = fuzz::split_parts(fuzz::as_text(data, size), 4);
    fuzz::fresh_work_folder();
    fuzz::write_file("FORM.scr", parts[0]);
    fuzz::write_file("FORM.dfd", parts[1]);
    if (!parts[3].empty()) fuzz::write_file("FORM.fields", parts[3]);
    const std::vector<formrun::FieldDef> fields = read_fields();
    bool fatal = false;
    const Rules rules = read_rules(fields, fatal);
    fuzz::check(fatal || rules.has_value() == !parts[3].empty(), "NAME.fields not taken");
    run_form(fields, rules, fatal, true, parts[2]);
    run_form(fields, rules, fatal, false, parts[2]);
    return 0;
}
