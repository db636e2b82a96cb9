/*
 * Turns frames into the bytes that bring the terminal from what it shows to what it should show.
 * The object remembers the terminal's cells, pen, cursor and cursor visibility, so the output of
 * each render must reach the terminal whole and in order. A change of size, a lost terminal or a
 * new border throws the remembered cells away and draws everything; otherwise damage stamps pick
 * the rows and a comparison picks the cells.
 */
#include "host/frame_writer.h"

#include <algorithm>
#include <cstring>

#include "host/glyphs.h"

namespace host {

namespace {

constexpr int kMaxGap = 8;  // unchanged cells worth rewriting instead of moving over

static_assert(sizeof(pc::Cell) == 2, "shown_ is compared with video memory byte for byte");

// The first and the last cell in which two rows of cells (which differ) differ: four
// cells at a time, then one.
int first_difference(const std::uint8_t* a, const std::uint8_t* b) {
    // Equal rows would send this past the end, so the caller compares them first. If only column 9
    // differs, the groups at 0 and 4 match, the one at 8 does not, and single steps reach 9.
    int c = 0;
    while (std::memcmp(a + 2 * c, b + 2 * c, 8) == 0) c += 4;
    while (a[2 * c] == b[2 * c] && a[2 * c + 1] == b[2 * c + 1]) ++c;
    return c;
}

int last_difference(const std::uint8_t* a, const std::uint8_t* b) {
    int c = pc::kCols - 4;
    while (std::memcmp(a + 2 * c, b + 2 * c, 8) == 0) c -= 4;
    // From the first cell of the differing group to its last, to step backwards from there.
    c += 3;
    while (a[2 * c] == b[2 * c] && a[2 * c + 1] == b[2 * c + 1]) --c;
    return c;
}

static_assert(pc::kCols % 4 == 0);

}  // namespace

FrameWriter::FrameWriter(const TermCaps& caps) : caps_(caps), codes_(colour_codes(caps.depth)) {}

void FrameWriter::move(std::string& out, int row, int col, bool glyph_follows) {
    append_cursor_move(out, cursor_, row, col, glyph_follows, rows_);
    // Clears pending_wrap even when nothing was written: that happens only if a glyph follows, and
    // that glyph lands on the new row by itself.
    cursor_ = TermCursor{true, row, col, false};
}

void FrameWriter::put_glyph(std::string& out, std::uint8_t ch) {
    out += glyph_utf8(ch);
    // In the last column the cursor stays put and waits; the column is the terminal's, not the PC
    // screen's.
    if (cursor_.col + 1 >= cols_) {
        cursor_.pending_wrap = true;
    } else {
        ++cursor_.col;
    }
}

// Writes again the unchanged cells between the cursor and (row, col) when that is
// shorter than moving over them: only cells in the pen the terminal has now.
bool FrameWriter::fill_gap(std::string& out, int row, int col, const Layout& layout) {
    if (!cells_valid_ || !cursor_.known || cursor_.pending_wrap || cursor_.row != row) return false;
    const int gap = col - cursor_.col;
    // Left of the PC screen there are border cells, which shown_ does not hold.
    if (gap <= 0 || gap > kMaxGap || cursor_.col < layout.left) return false;
    const int screen_row = row - layout.top;
    std::size_t cost = 0;
    for (int c = cursor_.col; c < col; ++c) {
        const pc::Cell cell = shown_[screen_row * pc::kCols + (c - layout.left)];
        if (!pen_shows(codes_, pen_, cell.attr)) return false;
        cost += glyph_utf8(cell.ch).size();
    }
    // Rewriting must be strictly shorter. Three one-byte glyphs beat the four bytes of ESC [ 3 C,
    // four do not.
    if (static_cast<std::size_t>(cursor_move_length(cursor_, row, col, true, rows_)) <= cost) return false;
    for (int c = cursor_.col; c < col; ++c) out += glyph_utf8(shown_[screen_row * pc::kCols + (c - layout.left)].ch);
    cursor_.col = col;
    return true;
}

void FrameWriter::paint_border(std::string& out, const Layout& layout) {
    // Must come before the erase, which fills with the current background. The foreground is kept
    // where known, as blanks do not show it.
    set_pen(out, codes_, pen_, pen_.known ? pen_.fg : 7, border_, false);
    if (caps_.bce) {
        out += "\x1b[2J";
        return;
    }
    // Without background colour erase, blanks in the border colour.
    const auto blanks = [&](int row, int col, int n) {
        if (n <= 0) return;
        move(out, row, col, true);
        out.append(static_cast<std::size_t>(n), ' ');
        cursor_.col = std::min(col + n, cols_ - 1);
        // Blanks that reach the right edge leave the terminal waiting to wrap, as a glyph would:
        // with 100 columns, 10 blanks from column 90 leave the cursor at 99, pending.
        cursor_.pending_wrap = col + n >= cols_;
    };
    for (int r = 0; r < rows_; ++r) {
        if (r < layout.top || r >= layout.top + pc::kRows) {
            blanks(r, 0, cols_);
        } else {
            blanks(r, 0, layout.left);
            blanks(r, layout.left + pc::kCols, cols_ - layout.left - pc::kCols);
        }
    }
}

// Row r (0-based) of the frame: the cells that differ from what the terminal shows.
void FrameWriter::render_row(std::string& out, const Frame& f, int r, const Layout& layout) {
    const std::uint8_t* text = f.text.data() + r * pc::kRowBytes;
    pc::Cell* shown = shown_.data() + r * pc::kCols;
    int first = 0, last = pc::kCols - 1;
    if (cells_valid_) {
        // Besides saving work, this ensures that the two searches below find a difference.
        if (std::memcmp(shown, text, pc::kRowBytes) == 0) return;
        const auto* shown_bytes = reinterpret_cast<const std::uint8_t*>(shown);
        first = first_difference(shown_bytes, text);
        last = last_difference(shown_bytes, text);
    }
    for (int c = first; c <= last; ++c) {
        const pc::Cell cell{text[2 * c], text[2 * c + 1]};
        if (cells_valid_ && shown[c] == cell) continue;
        const int row = layout.top + r, col = layout.left + c;
        // Before set_pen, because the gap is filled with the pen still in force.
        if (!fill_gap(out, row, col, layout)) move(out, row, col, true);
        set_pen(out, codes_, pen_, attr_fg(cell.attr), attr_bg(cell.attr), attr_blink(cell.attr));
        put_glyph(out, cell.ch);
        shown[c] = cell;
    }
}

std::string FrameWriter::render(const Frame& f) {
    std::string out;
    const bool size_changed = f.term_rows != rows_ || f.term_cols != cols_;
    rows_ = f.term_rows;
    cols_ = f.term_cols;
    const Layout layout = screen_layout(rows_, cols_);

    if (!layout.fits) {
        // Drawn once, not with every frame. Dropping the cells and setting showing_notice_ forces
        // a full repaint when the screen fits again.
        if (!showing_notice_ || size_changed || invalid_) {
            out += "\x1b[0m\x1b[H\x1b[2J";
            out += small_terminal_notice(rows_, cols_);
            pen_ = Pen{};
            cursor_ = TermCursor{};
            cursor_visible_ = -1;
            cells_valid_ = false;
            showing_notice_ = true;
            invalid_ = false;
        }
        if (f.bell) out += '\a';
        out += f.after;
        return out;
    }

    const int border = f.border & 0x0F;
    if (invalid_ || size_changed || showing_notice_ || (layout.border && border != border_)) {
        if (invalid_) {
            // Whoever had the terminal may have left any pen and cursor state.
            pen_ = Pen{};
            cursor_visible_ = -1;
        }
        // The border may be painted by clearing the whole screen, so no cell can be taken as still
        // shown. The unknown cursor makes the next move absolute.
        cells_valid_ = false;
        cursor_ = TermCursor{};
        showing_notice_ = false;
        invalid_ = false;
        border_ = border;
        if (layout.border) paint_border(out, layout);
    }

    // Hidden before any cell is drawn, while showing it waits until it stands in its final place.
    if (f.cursor_hidden && cursor_visible_ != 0) {
        out += caps_.civis;
        cursor_visible_ = 0;
    }

    // Stamps mean something only against the same damage record and the same text buffer as last
    // time; with any other, each row is compared.
    const bool every_row = !cells_valid_ || f.damage == nullptr || f.damage != shown_damage_ || f.text.data() != shown_text_;
    // No row stamped since the last frame when the clock has not moved: a cursor move.
    if (every_row || f.damage->clock != shown_clock_) {
        static_assert(pc::kRows % 5 == 0);
        for (int first = 0; first < pc::kRows; first += 5) {
            // Rows are stamped from 1, hence the + 1. One test can pass over five rows.
            if (!every_row && !f.damage->five_changed_since(first + 1, shown_clock_)) continue;
            for (int r = first; r < first + 5; ++r)
                if (every_row || f.damage->changed_since(r + 1, shown_clock_)) render_row(out, f, r, layout);
        }
    }
    cells_valid_ = true;
    shown_text_ = f.text.data();
    shown_damage_ = f.damage;
    shown_clock_ = f.damage != nullptr ? f.damage->clock : 0;

    if (!f.cursor_hidden) {
        // A position outside the screen is pulled to the nearest edge: row 0 is shown as row 1.
        const int row = layout.top + std::clamp(f.cursor_row, 1, pc::kRows) - 1;
        const int col = layout.left + std::clamp(f.cursor_col, 1, pc::kCols) - 1;
        move(out, row, col, false);
        if (cursor_visible_ != 1) {
            out += caps_.cnorm;
            cursor_visible_ = 1;
        }
    }
    if (f.bell) out += '\a';
    out += f.after;
    return out;
}

}  // namespace host
