// The field list reader and the form runner: any screen file and field list, with any
// answers, redirected and typed. A field is never given more characters than it has
// cells on the form, nor a cell off the form.
// Input: NAME.scr, NAME.dfd, the answers (lines for the standard input, keys at the
// console).
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "formrun/field_list.h"
#include "formrun/formrun.h"
#include "fuzz/support/fuzz_host.h"
#include "fuzz/support/fuzz_input.h"
#include "fuzz/support/work_folder.h"
#include "pc/dosfile.h"
#include "pc/key_codes.h"
#include "pc/machine.h"
#include "pc/run.h"
#include "screen/canvas.h"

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

// The answers, one per line of NAME.dat (CR LF ends each but an unfinished last one).
void check_answers(const std::vector<formrun::FieldDef>& fields) {
    std::string data = fuzz::read_file("FORM.dat");
    std::size_t field = 0;
    for (std::size_t end; (end = data.find("\r\n")) != std::string::npos; data.erase(0, end + 2), ++field) {
        fuzz::check(field < fields.size(), "more answers than fields");
        fuzz::check(end <= std::min(formrun::field_cells(fields[field]), formrun::kAnswerMax),
                    "an answer longer than its field");
    }
    if (!data.empty()) {
        fuzz::check(field < fields.size(), "more answers than fields");
        fuzz::check(data.size() <= std::min(formrun::field_cells(fields[field]), formrun::kAnswerMax),
                    "an answer longer than its field");
    }
}

void run_form(const std::vector<formrun::FieldDef>& fields, bool redirected, std::string_view answers) {
    fuzz::FuzzHost host;
    if (redirected) host.set_stdin(answers);
    else {
        fuzz::type_script(host, answers, kMaxKeys);
        host.key(pc::key::kCtrlZ);  // the input ends, the run completes
    }
    const auto machine = std::make_unique<pc::Machine>(host);
    const pc::Outcome out = pc::run_program(*machine, [] { formrun::formrun({"FORM"}); });
    // 130: Ctrl-C, the answers so far kept.
    if (out.status == 0 || out.status == 130) check_answers(fields);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto parts = fuzz::split_parts(fuzz::as_text(data, size), 3);
    fuzz::fresh_work_folder();
    fuzz::write_file("FORM.scr", parts[0]);
    fuzz::write_file("FORM.dfd", parts[1]);
    const std::vector<formrun::FieldDef> fields = read_fields();
    run_form(fields, true, parts[2]);
    run_form(fields, false, parts[2]);
    return 0;
}
