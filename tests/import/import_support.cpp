/*
 * Builds the byte strings that the import tests feed in, and reports where a picture's window
 * differs from the expected cells. The record is made by appending fields in file order, so each
 * one's offset depends on the exact length of those before it. The comparison lays the spans over
 * a blank window, then walks it row by row to the first difference.
 */
#include "import_support.h"

#include <cstdio>

namespace import_test {

std::string esc(std::string s) {
    for (char& c : s)
        if (c == '~') c = '\x1b';
    return s;
}

namespace {

// Appends exactly size bytes: a longer text is cut, a shorter one filled up with pad.
void text(std::string& out, const std::string& t, std::size_t size, char pad) {
    out += t.substr(0, size);
    out.append(size - std::min(size, t.size()), pad);
}

void little(std::string& out, std::uint32_t v, int bytes) {
    // Lowest byte first: 80 in two bytes is 50h 00h.
    for (int i = 0; i < bytes; ++i) out += static_cast<char>(v >> (8 * i) & 0xFF);
}

}  // namespace

std::string raw_sauce(const RawSauce& s) {
    std::string r = "SAUCE00";
    text(r, s.title, 35, s.pad);
    text(r, s.author, 20, s.pad);
    text(r, s.group, 20, s.pad);
    r += "20240229";
    little(r, s.file_size, 4);
    r += '\x01';  // a character picture
    r += '\x01';  // ANSI
    little(r, s.width, 2);
    little(r, s.lines, 2);
    little(r, 0, 4);
    r += static_cast<char>(s.comments);
    r += static_cast<char>(s.flags);
    text(r, "IBM VGA", 22, '\0');
    return r;
}

std::string window_mismatch(const importer::Picture& p, const std::vector<Span>& spans, std::uint8_t blank) {
    std::vector<pc::Cell> want(static_cast<std::size_t>(importer::kWindowRows * importer::kWindowCols), pc::Cell{0x20, blank});
    // Later spans overwrite earlier ones, so a case can give a run of text and then recolour one
    // cell of it.
    for (const Span& s : spans)
        for (std::size_t i = 0; i < s.text.size(); ++i)
            want[static_cast<std::size_t>((s.row - 1) * importer::kWindowCols + s.col - 1) + i] =
                pc::Cell{static_cast<std::uint8_t>(s.text[i]), s.attr};
    for (int r = 1; r <= importer::kWindowRows; ++r)
        for (int c = 1; c <= importer::kWindowCols; ++c) {
            const pc::Cell g = p.at(r, c);
            const pc::Cell w = want[static_cast<std::size_t>((r - 1) * importer::kWindowCols + c - 1)];
            if (g != w) {
                char buf[96];
                std::snprintf(buf, sizeof buf, "cell %d,%d is %02X/%02X, wanted %02X/%02X", r, c, g.ch, g.attr, w.ch, w.attr);
                return buf;
            }
        }
    return "";
}

}  // namespace import_test
