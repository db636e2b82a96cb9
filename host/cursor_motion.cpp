#include "host/cursor_motion.h"

#include <charconv>
#include <string_view>

namespace host {

void append_number(std::string& out, int n) {
    char buf[12];
    const auto r = std::to_chars(buf, buf + sizeof buf, n);
    out.append(buf, r.ptr);
}

namespace {

int digits(int n) {
    int d = 1;
    for (; n >= 10; n /= 10) ++d;
    return d;
}

// A piece of a move: ESC [ n final_byte, n left out when it is the default of 1; or,
// without a final byte, a control string. Moves are chosen by their lengths, and only
// the one chosen is written.
struct Piece {
    char final_byte = 0;
    int n = 1;
    std::string_view text;
};

Piece csi(char final_byte, int n) { return {final_byte, n, {}}; }
Piece control(std::string_view text) { return {0, 1, text}; }

int length(const Piece& p) { return p.final_byte ? 3 + (p.n != 1 ? digits(p.n) : 0) : static_cast<int>(p.text.size()); }

// A move's bytes, gathered before they go on the output at once.
struct Bytes {
    char data[32];  // the longest move is two pieces of a few bytes
    int size = 0;
    void add(char c) {
        if (size < static_cast<int>(sizeof data)) data[size++] = c;
    }
    void add(std::string_view t) {
        for (char c : t) add(c);
    }
    void add_number(int n) { size = static_cast<int>(std::to_chars(data + size, data + sizeof data, n).ptr - data); }
};

void add(Bytes& out, const Piece& p) {
    if (!p.final_byte) {
        out.add(p.text);
        return;
    }
    out.add("\x1b[");
    if (p.n != 1) out.add_number(p.n);
    out.add(p.final_byte);
}

const Piece& shorter(const Piece& a, const Piece& b) { return length(b) < length(a) ? b : a; }

Piece vertical(int from, int to) {
    if (from == to) return {};
    const Piece rel = to > from ? csi('B', to - from) : csi('A', from - to);
    return shorter(rel, csi('d', to + 1));
}

Piece horizontal(const TermCursor& from, int to) {
    if (to == 0) return control("\r");
    const Piece column = csi('G', to + 1);
    if (from.pending_wrap) return column;
    if (to == from.col) return {};
    if (to == from.col - 1) return control("\b");
    const Piece rel = to > from.col ? csi('C', to - from.col) : csi('D', from.col - to);
    return shorter(rel, column);
}

int absolute_length(int row, int col) { return 3 + (row > 0 ? digits(row + 1) : 0) + (col > 0 ? 1 + digits(col + 1) : 0); }

void add_absolute(Bytes& out, int row, int col) {
    out.add("\x1b[");
    if (row > 0) out.add_number(row + 1);
    if (col > 0) {
        out.add(';');
        out.add_number(col + 1);
    }
    out.add('H');
}

// The way from the cursor to the cell: nothing, absolute, or two relative pieces.
struct Move {
    enum { none, absolute, relative } kind = absolute;
    Piece first, second;
    int length = 0;
};

bool no_move(const TermCursor& from, int row, int col, bool glyph_follows, int term_rows) {
    if (!from.known) return false;
    if (!from.pending_wrap) return from.row == row && from.col == col;
    return glyph_follows && row == from.row + 1 && col == 0 && row < term_rows;
}

Move choose(const TermCursor& from, int row, int col, bool glyph_follows, int term_rows) {
    if (no_move(from, row, col, glyph_follows, term_rows)) return {Move::none, {}, {}, 0};
    Move best{Move::absolute, {}, {}, absolute_length(row, col)};
    if (from.known) {
        Move rel{Move::relative, vertical(from.row, row), horizontal(from, col), 0};
        rel.length = length(rel.first) + length(rel.second);
        if (col == 0 && row == from.row + 1 && 2 < rel.length) rel = {Move::relative, control("\r\n"), {}, 2};
        if (rel.length < best.length) best = rel;
    }
    return best;
}

}  // namespace

void append_cursor_move(std::string& out, const TermCursor& from, int row, int col, bool glyph_follows,
                        int term_rows) {
    // Nearly always the cursor stands where the next glyph goes.
    if (no_move(from, row, col, glyph_follows, term_rows)) return;
    const Move m = choose(from, row, col, glyph_follows, term_rows);
    Bytes bytes;
    if (m.kind == Move::absolute) {
        add_absolute(bytes, row, col);
    } else if (m.kind == Move::relative) {
        add(bytes, m.first);
        add(bytes, m.second);
    }
    out.append(bytes.data, static_cast<std::size_t>(bytes.size));
}

int cursor_move_length(const TermCursor& from, int row, int col, bool glyph_follows, int term_rows) {
    return choose(from, row, col, glyph_follows, term_rows).length;
}

}  // namespace host
