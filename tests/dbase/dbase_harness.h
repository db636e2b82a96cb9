// Test screens for the list menus, small .DBF files, and a run of one call on the
// scripted host in a fresh folder.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/painter/painter_harness.h"

namespace dbase_test {

// Colours of the test list screens: the top list row, the rows between, the last list
// row and the frame around them.
inline constexpr std::uint8_t kCurrent = 0x70;
inline constexpr std::uint8_t kOther = 0x17;
inline constexpr std::uint8_t kLast = 0x1E;
inline constexpr std::uint8_t kFrame = 0x1F;

struct ListScreen {
    int first_row = 3;
    int first_col = 41;
    int rows = 16;
    std::vector<int> widths = {13};  // one field per width on every list row, one blank apart
};

// Writes NAME.vrm and NAME.dfd: a frame rectangle one cell around the list fields.
void write_list_screen(const testsupport::TempFolder& folder, const std::string& name, const ListScreen& s);

// The three list screens of the dBASE command: DBASEDBF and DBASENDX with one field
// per row, FIELDS with four (name, type, length, decimal count).
void write_dbase_screens(const testsupport::TempFolder& folder);

struct Descriptor {
    std::string name;
    char type = 'C';
    std::uint8_t length = 10;
    std::uint8_t decimals = 0;
};

// A dBASE III file: header (with the lengths of the header and of a record),
// descriptors, 0Dh when `terminated`, then `tail`.
std::string dbf_bytes(const std::vector<Descriptor>& fields, bool terminated = true, std::string_view tail = "");

// Descriptors named F1, F2, ... with lengths 1, 2, ...
std::vector<Descriptor> numbered_fields(int n);

std::string fixture(const std::string& name);

// Runs call on the machine; the keys queued in the host are its input.
class DbaseTest : public painter_test::PainterTest {
public:
    pc::Outcome call(const std::function<void()>& body);
    // Characters of a screen row, trailing blanks kept.
    std::string text(int row, int from, int to) const { return row_text(row, from, to); }
};

}  // namespace dbase_test
