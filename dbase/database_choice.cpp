#include "dbase/database_choice.h"

#include <array>
#include <cstdint>
#include <cstdlib>

#include "dbase/list_menu.h"
#include "pc/ascii.h"
#include "pc/dosfile.h"
#include "pc/program_exit.h"
#include "screen/screen_ops.h"

namespace dbase {

namespace {

constexpr std::size_t kRecordBytes = 32;
constexpr std::size_t kEntriesPerField = 4;
constexpr std::uint8_t kDescriptorEnd = 0x0D;

// A result beyond the page (a menu screen whose rows have gaps) counts as "NONE".
const std::string& chosen_entry(const std::vector<std::string>& page, std::size_t index, std::size_t none) {
    return index < page.size() ? page[index] : page[none];
}

}  // namespace

// Names on a Linux disk keep their case, so none.dbf is the choice NONE as NONE.DBF
// is on DOS.
bool begins_with(std::string_view text, std::string_view word) {
    return text.size() >= 4 && word.size() >= 4 && pc::ascii_iequal(text.substr(0, 4), word.substr(0, 4));
}

NameList list_directory(std::string_view pattern, [[maybe_unused]] int attribute) { return pc::dos_find(pattern); }

std::string choose_from_pages(const NameList& names, std::string_view screen_name) {
    std::size_t next = 0;
    for (;;) {
        std::vector<std::string> page;
        while (next < names.size() && page.size() < kNamesPerPage) page.push_back(names[next++]);
        const std::size_t none = page.size();
        page.emplace_back("NONE");
        if (next < names.size()) page.emplace_back("MORE");
        const auto index = static_cast<std::size_t>(list_menu(screen_name, page));
        const std::string& chosen = chosen_entry(page, index, none);
        if (!begins_with(chosen, "MORE")) return chosen;
    }
}

std::string choose_database() { return choose_from_pages(list_directory("*.DBF", 0), "DBASEDBF"); }

std::string choose_indexes() {
    std::string list;
    for (;;) {
        const std::string chosen = choose_from_pages(list_directory("*.NDX", 0), "DBASENDX");
        if (begins_with(chosen, "NONE")) return list;
        if (list.size() + chosen.size() + 1 > kIndexListMax) {
            screen::beep();
            continue;
        }
        list += chosen;
        list += ' ';
    }
}

FieldTable read_dbf_fields(std::string_view database) {
    auto file = pc::DosFile::open_read(database, pc::FileMode::binary);
    if (!file) pc::fatal_reading(database);
    std::array<std::uint8_t, kRecordBytes> record{};
    FieldTable table;
    if (file->read(record) < record.size()) return table;  // the header
    while (table.size() < kMaxFields) {
        if (file->read(record) < record.size() || record[0] == kDescriptorEnd) break;
        // An empty descriptor ends the list as 0Dh does: an empty name would end the
        // menu's entries before NONE, leaving no way out of the field choice.
        if (record[0] == 0 || record[11] == 0) break;
        DbfField f;
        // The name holds at most 10 characters (its eleventh byte is the NUL).
        for (std::size_t i = 0; i < 10 && record[i] != 0; ++i) f.name += static_cast<char>(record[i]);
        f.type = std::string(1, static_cast<char>(record[11]));
        f.length = std::to_string(record[16]);
        f.decimals = std::to_string(record[17]);
        table.push_back(std::move(f));
    }
    return table;
}

std::optional<ChosenField> choose_field(const FieldTable& table) {
    std::vector<std::string> entries;
    for (const DbfField& f : table) entries.insert(entries.end(), {f.name, f.type, f.length, f.decimals});
    std::size_t next = 0;
    for (;;) {
        std::vector<std::string> page;
        while (next < entries.size() && page.size() < kNamesPerPage * kEntriesPerField) page.push_back(entries[next++]);
        const std::size_t none = page.size();
        page.insert(page.end(), {"NONE", "*", "*", "*"});
        if (next < entries.size()) page.insert(page.end(), {"MORE", "*", "*", "*"});
        const auto line = static_cast<std::size_t>(list_menu("FIELDS", page));
        const std::size_t at = line * kEntriesPerField;
        const std::string& name = chosen_entry(page, at, none);
        if (begins_with(name, "MORE")) continue;
        if (begins_with(name, "NONE")) return std::nullopt;
        return ChosenField{name, std::atoi(page[at + 2].c_str()), page[at + 1]};
    }
}

}  // namespace dbase
