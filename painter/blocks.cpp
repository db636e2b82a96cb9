#include "painter/blocks.h"

#include <algorithm>
#include <optional>

#include "painter/display.h"
#include "painter/editing.h"
#include "painter/pointing.h"
#include "screen/screen_ops.h"

namespace painter {

namespace {

using screen::at;

constexpr const char* kMarkFirst = "  << MARK  POSITION 1 WITH ENTER KEY >>";
constexpr const char* kMarkSecond = "  << MARK  POSITION 2 WITH ENTER KEY >>";

struct Rect {
    int top, bottom, left, right;
};

Rect between(Corner a, Corner b) {
    return {std::min(a.row, b.row), std::max(a.row, b.row), std::min(a.col, b.col), std::max(a.col, b.col)};
}

void put(int row, int col, std::uint8_t ch, std::uint8_t attr) {
    screen::screen_put_cell(static_cast<std::int16_t>(row), static_cast<std::int16_t>(col), ch, attr);
}

// Writes the cells the rectangle no longer covers. Because the second corner moves one
// cell at a time, or jumps to the opposite edge, these four cases cover them all.
template <typename Show>
void give_up(const Rect& r, Corner previous, Show show) {
    if (previous.row < r.top)
        for (int row = previous.row; row < r.top; ++row)
            for (int c = 1; c <= pc::kCols; ++c) show(row, c);
    if (previous.row > r.bottom)
        for (int row = r.bottom + 1; row <= previous.row; ++row)
            for (int c = 1; c <= pc::kCols; ++c) show(row, c);
    if (previous.col > r.right)
        for (int row = r.top; row <= r.bottom; ++row)
            for (int c = r.right + 1; c <= previous.col; ++c) show(row, c);
    if (previous.col < r.left)
        for (int row = r.top; row <= r.bottom; ++row)
            for (int c = previous.col; c < r.left; ++c) show(row, c);
}

void show_own(const screen::Canvas& cv, int row, int col) { put(row, col, cv.chars[at(row, col)], cv.attrs[at(row, col)]); }

}  // namespace

int pick_position(std::int16_t& row, std::int16_t& col) {
    Corner p{row, col};
    const int result = point(p, {{screen::kDesignGrid, kPointingKeys}});
    row = p.row;
    col = p.col;
    return result;
}

int pick_second_corner(Corner& second, std::uint8_t attribute, const screen::Canvas& canvas, Corner first,
                       Preview preview) {
    Corner previous = first;
    return point(second, {{screen::kDesignGrid, screen::kArrowKeys}, true}, [&] {
        preview(first, second, canvas, attribute, previous);
        previous = second;
    });
}

int preview_region(Corner first, Corner second, const screen::Canvas& cv, std::uint8_t, Corner previous) {
    const Rect r = between(first, second);
    for (int row = r.top; row <= r.bottom; ++row)
        for (int c = r.left; c <= r.right; ++c) show_own(cv, row, c);
    give_up(r, previous, [&](int row, int c) { put(row, c, cv.chars[at(row, c)], screen::kDimAttribute); });
    return 0;
}

int preview_block(Corner first, Corner second, const screen::Canvas& cv, std::uint8_t attribute, Corner previous) {
    const Rect r = between(first, second);
    for (int row = r.top; row <= r.bottom; ++row)
        for (int c = r.left; c <= r.right; ++c) put(row, c, cv.chars[at(row, c)], attribute);
    give_up(r, previous, [&](int row, int c) { show_own(cv, row, c); });
    return 0;
}

namespace {

// The first corner on the editor's cursor, shown in the current Attribute; nullopt on Esc.
std::optional<Corner> mark_first_corner(EditorState& st, const screen::Canvas& cv) {
    screen::show_message_line(kMarkFirst);
    place_cursor(st);
    screen::cursor_visible(1);
    if (pick_position(st.cursor_row, st.cursor_col) != 0) return std::nullopt;
    const Corner first{st.cursor_row, st.cursor_col};
    put(first.row, first.col, cv.chars[at(first.row, first.col)], st.attribute);
    return first;
}

// The second corner; false on Esc, with the first corner's cell shown as it was.
bool mark_second_corner(const EditorState& st, const screen::Canvas& cv, Corner first, Corner& second,
                        Preview preview) {
    screen::show_message_line(kMarkSecond);
    if (pick_second_corner(second, st.attribute, cv, first, preview) == 0) return true;
    show_own(cv, first.row, first.col);
    return false;
}

}  // namespace

void block_command(EditorState& st, screen::Canvas& cv) {
    screen::cursor_visible(1);
    capture_design(st, cv);
    const auto first = mark_first_corner(st, cv);
    if (!first) return;
    Corner second = *first;
    if (!mark_second_corner(st, cv, *first, second, preview_block)) return;
    capture_design(st, cv);
    st.cursor_row = second.row;
    st.cursor_col = second.col;
    place_cursor(st);
    screen::cursor_visible(1);
}

void region_command(EditorState& st, screen::Canvas& cv) {
    screen::cursor_visible(1);
    const auto first = mark_first_corner(st, cv);
    if (!first) return;
    Corner second = *first;
    for (int r = 1; r <= pc::kRows; ++r)
        for (int c = 1; c <= pc::kCols; ++c) put(r, c, cv.chars[at(r, c)], screen::kDimAttribute);
    if (!mark_second_corner(st, cv, *first, second, preview_region)) return;
    const Rect r = between(*first, second);
    st.region = screen::Region{static_cast<std::int16_t>(r.left), static_cast<std::int16_t>(r.right),
                               static_cast<std::int16_t>(r.top), static_cast<std::int16_t>(r.bottom)};
    place_cursor(st);
    screen::cursor_visible(1);
}

}  // namespace painter
