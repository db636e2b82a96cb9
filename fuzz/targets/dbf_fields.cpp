// The .DBF field descriptor reader and the field choice: any database file, any keys.
// Whatever the keys did, the user can always get out: turning the list brings NONE
// (or MORE, to a page that has NONE) to the top within one turn of the ring.
// Input: the .DBF, then the keys.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "dbase/database_choice.h"
#include "fuzz/support/fuzz_host.h"
#include "fuzz/support/fuzz_input.h"
#include "fuzz/support/work_folder.h"
#include "pc/dosfile.h"
#include "pc/key_codes.h"
#include "pc/machine.h"
#include "pc/run.h"
#include "screen/text_util.h"
#include "screenfiles/own_screens.h"

namespace {

constexpr std::size_t kMaxKeys = 300;
// More turns than the list screen has rows: by then NONE or MORE was at the top.
constexpr int kMaxTurns = pc::kRows + 1;

struct TopRow {
    int row = 0;
    int col = 0;
};

// Where the field list shows its current choice: the first field of the FIELDS screen.
TopRow current_choice_place() {
    const screenfiles::OwnScreen found = screenfiles::own_screen("FIELDS", ".dfd");
    auto file = pc::DosFile::open_read(found.file, pc::FileMode::text);
    fuzz::check(file.has_value(), "the FIELDS screen was not built");
    std::string line = file->read_line(pc::kLineBuffer).value_or("");
    TopRow top;
    top.row = screen::take_field_number(line);
    top.col = screen::take_field_number(line);
    fuzz::check(pc::on_screen(top.row, top.col + 3), "the FIELDS screen has no list");
    return top;
}

std::string shown(const pc::Machine& m, TopRow at, int n) {
    std::string text;
    for (int k = 0; k < n; ++k) text += static_cast<char>(m.video().cell(at.row, at.col + k).ch);
    return text;
}

void check_fields(const dbase::FieldTable& table) {
    fuzz::check(table.size() <= dbase::kMaxFields, "more fields than a database has");
    for (const dbase::DbfField& f : table) {
        fuzz::check(!f.name.empty() && f.name.size() <= 10, "a field name that is empty or too long");
        fuzz::check(f.type.size() == 1 && f.type[0] != '\0', "a field without a type");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::fresh_work_folder();
    fuzz::use_built_screens();
    static const TopRow top = current_choice_place();
    const auto parts = fuzz::split_parts(fuzz::as_text(data, size), 2);
    fuzz::write_file("DATA.DBF", parts[0]);

    fuzz::FuzzHost host;
    fuzz::type_script(host, parts[1], kMaxKeys);
    int turns = 0;
    host.when_keys_run_out = [&](fuzz::FuzzHost& h, const pc::Machine& m) {
        if (dbase::begins_with(shown(m, top, 4), "NONE") || dbase::begins_with(shown(m, top, 4), "MORE")) {
            turns = 0;
            h.key(pc::key::kEnter);
            return;
        }
        fuzz::check(++turns <= kMaxTurns, "no way out of the field list: NONE never comes to the top");
        h.ext(pc::key::kDown);
    };
    const auto machine = std::make_unique<pc::Machine>(host);

    dbase::FieldTable table;
    std::optional<dbase::ChosenField> chosen;
    const pc::Outcome out = pc::run_program(*machine, [&] {
        table = dbase::read_dbf_fields("DATA.DBF");
        check_fields(table);
        chosen = dbase::choose_field(table);
    });
    fuzz::check(out.status == 0 && !out.input_ran_out, "the field choice did not end");
    if (chosen) {
        bool listed = false;
        for (const dbase::DbfField& f : table) listed |= f.name == chosen->name;
        fuzz::check(listed, "a field was chosen that the database does not have");
    }
    return 0;
}
