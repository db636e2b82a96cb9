// Choosing the database, its indexes and one of its fields, each from paged list
// menus. A page of names holds at most 14 names, then "NONE", then "MORE" while names
// remain; a page of fields holds four entries (name, type, length, decimal count) for
// at most 14 fields, then the lines NONE and MORE the same way. "NONE" and "MORE" are
// recognised by the first four characters of an entry, whatever follows.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dbase {

// File names in the order of the directory search (sorted), as stored on disk.
using NameList = std::vector<std::string>;

inline constexpr std::size_t kNamesPerPage = 14;
inline constexpr std::size_t kMaxFields = 32;
// The index list fits a buffer of 80 characters with its terminator.
inline constexpr std::size_t kIndexListMax = 79;

// The ordinary files matching pattern ("*.DBF"); attribute 0 is the only one used.
NameList list_directory(std::string_view pattern, int attribute);

// Pages names on the list-menu screen until a choice other than "MORE" is made.
std::string choose_from_pages(const NameList& names, std::string_view screen_name);

// The chosen .DBF, or a text beginning with "NONE".
std::string choose_database();

// The chosen .NDX names in the order of choice, each followed by a blank; empty when
// none. A name that would take the list past kIndexListMax is refused with the bell.
std::string choose_indexes();

struct DbfField {
    std::string name;      // up to the first NUL of the 11-byte name
    std::string type;      // one character
    std::string length;    // decimal text of the unsigned length byte
    std::string decimals;  // decimal text of the unsigned decimal-count byte
};

using FieldTable = std::vector<DbfField>;

// The dBASE III field descriptors of the database: 32-byte records after the 32-byte
// header, up to the byte 0Dh or the first empty descriptor (a name beginning with 00h
// or a type byte 00h), at most kMaxFields of them, and no further than the end of the
// file. A database that cannot be opened ends the program.
FieldTable read_dbf_fields(std::string_view database);

struct ChosenField {
    std::string name;
    int length = 0;
    std::string type;  // as the field list shows it: C, N, F, D, L, M...
};

// nullopt when "NONE" is chosen.
std::optional<ChosenField> choose_field(const FieldTable& table);

// The first four characters of text are word's.
bool begins_with(std::string_view text, std::string_view word);

}  // namespace dbase
