/*
 * Builds what the list menu and format command tests read: menu screens written into a test's
 * temporary folder, and database files as byte strings. A screen is drawn once on a Canvas, and
 * its image and field list are both encoded from it, so the two agree on where the fields stand.
 * Database bytes are returned, not written, which lets a test change single bytes before storing
 * them. The files and keys a call needs must be in place before DbaseTest::call runs it.
 */
#include "dbase_harness.h"

#include <fstream>
#include <sstream>

#include "screenfiles/field_list.h"
#include "screenfiles/screen_image.h"

namespace dbase_test {

void write_list_screen(const testsupport::TempFolder& folder, const std::string& name, const ListScreen& s) {
    // Ends as the offset of the blank column after the last field: widths {13} give 13, so a row
    // starting in column 41 fills 41..54 and the frame stands in 55; {10, 1, 3, 3} give 20.
    int span = -1;
    for (int w : s.widths) span += w + 1;
    const screen::Region rect{static_cast<std::int16_t>(s.first_col - 1), static_cast<std::int16_t>(s.first_col + span + 1),
                              static_cast<std::int16_t>(s.first_row - 1), static_cast<std::int16_t>(s.first_row + s.rows)};
    screen::Canvas cv;
    for (int r = rect.first_row; r <= rect.last_row; ++r)
        for (int c = rect.first_col; c <= rect.last_col; ++c) {
            cv.chars[screen::at(r, c)] = '.';
            cv.attrs[screen::at(r, c)] = kFrame;
        }
    for (int i = 0; i < s.rows; ++i) {
        const int r = s.first_row + i;
        const std::uint8_t attr = i == 0 ? kCurrent : i == s.rows - 1 ? kLast : kOther;
        // The whole list row takes the row's colours, blanks between the fields too.
        for (int c = s.first_col; c <= s.first_col + span; ++c) {
            cv.chars[screen::at(r, c)] = ' ';
            cv.attrs[screen::at(r, c)] = attr;
        }
        int c = s.first_col;
        for (int w : s.widths) {
            for (int k = 0; k < w; ++k) cv.chars[screen::at(r, c + k)] = '@';
            c += w + 1;
        }
    }
    folder.write(name + ".vrm", screenfiles::encode_screen_image(cv, rect, 7));
    std::string dfd;
    for (char ch : screenfiles::encode_field_list(cv)) {
        // Each line feed gets a carriage return before it, so the file has CR LF line ends.
        if (ch == '\n') dfd += '\r';
        dfd += ch;
    }
    folder.write(name + ".dfd", dfd);
}

void write_dbase_screens(const testsupport::TempFolder& folder) {
    write_list_screen(folder, "DBASEDBF", ListScreen{});
    write_list_screen(folder, "DBASENDX", ListScreen{.first_row = 4, .first_col = 20});
    write_list_screen(folder, "FIELDS", ListScreen{.first_row = 3, .first_col = 30, .widths = {10, 1, 3, 3}});
}

std::string dbf_bytes(const std::vector<Descriptor>& fields, bool terminated, std::string_view tail) {
    std::string out(32, '\0');
    out[0] = 0x03;
    // The header's length (with its 0Dh) and the record's (the deletion flag and the fields).
    const std::size_t header_length = 32 + 32 * fields.size() + 1;
    std::size_t record_length = 1;
    for (const Descriptor& d : fields) record_length += d.length;
    // Both lengths are stored low byte first: two fields give a header length of 97, stored as 61h
    // 00h.
    out[8] = static_cast<char>(header_length & 0xFF);
    out[9] = static_cast<char>(header_length >> 8);
    out[10] = static_cast<char>(record_length & 0xFF);
    out[11] = static_cast<char>(record_length >> 8);
    for (const Descriptor& d : fields) {
        std::string rec(32, '\0');
        // Replaces as many bytes as it inserts, so the descriptor stays 32 bytes long; a name of
        // 11 letters leaves no 00h after it.
        rec.replace(0, std::min<std::size_t>(d.name.size(), 11), d.name.substr(0, 11));
        rec[11] = d.type;
        rec[16] = static_cast<char>(d.length);
        rec[17] = static_cast<char>(d.decimals);
        out += rec;
    }
    // The header length above counts this byte even when it is left out.
    if (terminated) out += '\x0d';
    out += tail;
    return out;
}

std::vector<Descriptor> numbered_fields(int n) {
    std::vector<Descriptor> fields;
    for (int i = 1; i <= n; ++i) {
        std::string name = "F";
        fields.push_back({name += std::to_string(i), 'C', static_cast<std::uint8_t>(i), 0});
    }
    return fields;
}

std::string fixture(const std::string& name) {
    std::ifstream in(std::string(DBASE_FIXTURES) + "/" + name, std::ios::binary);
    std::stringstream s;
    // A file that cannot be opened gives an empty string, not an error.
    s << in.rdbuf();
    return s.str();
}

pc::Outcome DbaseTest::call(const std::function<void()>& body) { return pc::run_program(machine, body); }

}  // namespace dbase_test
