#include "host/cursor_motion.h"

#include <charconv>

namespace host {

void append_number(std::string& out, int n) {
    char buf[12];
    const auto r = std::to_chars(buf, buf + sizeof buf, n);
    out.append(buf, r.ptr);
}

namespace {

// ESC [ n X, with n left out when it is the default of 1.
std::string csi_count(int n, char final_byte) {
    std::string s = "\x1b[";
    if (n != 1) append_number(s, n);
    s += final_byte;
    return s;
}

std::string absolute(int row, int col) {
    std::string s = "\x1b[";
    if (row > 0) append_number(s, row + 1);
    if (col > 0) {
        s += ';';
        append_number(s, col + 1);
    }
    s += 'H';
    return s;
}

const std::string& shorter(const std::string& a, const std::string& b) { return b.size() < a.size() ? b : a; }

std::string vertical(int from, int to) {
    if (from == to) return {};
    const std::string rel = to > from ? csi_count(to - from, 'B') : csi_count(from - to, 'A');
    return shorter(rel, csi_count(to + 1, 'd'));
}

std::string horizontal(const TermCursor& from, int to) {
    if (to == 0) return "\r";
    const std::string column = csi_count(to + 1, 'G');
    if (from.pending_wrap) return column;
    if (to == from.col) return {};
    if (to == from.col - 1) return "\b";
    const std::string rel = to > from.col ? csi_count(to - from.col, 'C') : csi_count(from.col - to, 'D');
    return shorter(rel, column);
}

}  // namespace

void append_cursor_move(std::string& out, const TermCursor& from, int row, int col, bool glyph_follows,
                        int term_rows) {
    if (from.known) {
        if (!from.pending_wrap && from.row == row && from.col == col) return;
        if (from.pending_wrap && glyph_follows && row == from.row + 1 && col == 0 && row < term_rows) return;
    }
    std::string best = absolute(row, col);
    if (from.known) {
        std::string rel = vertical(from.row, row) + horizontal(from, col);
        if (col == 0 && row == from.row + 1) rel = shorter(rel, std::string("\r\n"));
        best = shorter(best, rel);
    }
    out += best;
}

}  // namespace host
