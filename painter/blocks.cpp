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

void put(int row, int col, std::uint8_t ch, std::uint8_t attr) {
    screen::screen_put_cell(static_cast<std::int16_t>(row), static_cast<std::int16_t>(col), ch, attr);
}

// Writes the cells the rectangle no longer covers. The old and the new rectangle share
// the first corner, so however far the second corner went (a step, a wrap to the
// opposite edge, a jump to the mouse pointer), these four cases cover them all.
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

Rect between(Corner a, Corner b) {
    return {std::min(a.row, b.row), std::max(a.row, b.row), std::min(a.col, b.col), std::max(a.col, b.col)};
}

int pick_position(std::int16_t& row, std::int16_t& col, bool* pressed) {
    Corner p{row, col};
    bool by_press = false;
    const int result = point(p, {{screen::kDesignGrid, kPointingKeys}, false, [&](const pc::MouseEvent& e, Corner) {
                                     const MouseAnswer a = click_to_choose(e, screen::kDesignGrid);
                                     by_press = a.kind == MouseAnswer::Kind::enter;
                                     return a;
                                 }});
    if (pressed != nullptr) *pressed = by_press;
    row = p.row;
    col = p.col;
    return result;
}

namespace {

// The second corner's mouse: where the left button goes while down, and whether its
// release ends the loop.
class SecondCornerMouse {
public:
    explicit SecondCornerMouse(bool button_down) : down_(button_down), first_click_(button_down) {}

    MouseAnswer operator()(const pc::MouseEvent& e, Corner current) {
        using Kind = MouseAnswer::Kind;
        if (e.is(pc::MouseAction::press, pc::MouseButton::right)) return {Kind::esc, {}};
        if (e.button != pc::MouseButton::left) return {};
        const bool on_design = e.row <= screen::kDesignRows;
        const Corner at{e.row, e.col};
        switch (e.action) {
        case pc::MouseAction::press:
            down_ = true;
            first_click_ = false;
            break;
        case pc::MouseAction::drag:
            if (!down_) return {};
            first_click_ = false;
            break;
        case pc::MouseAction::release:
            if (!down_) return {};
            down_ = false;
            if (first_click_) {
                first_click_ = false;
                return {};
            }
            // Let go on the status line: the corner stays where the drag left it.
            return {Kind::enter, on_design ? at : current};
        }
        return on_design ? MouseAnswer{Kind::move, at} : MouseAnswer{};
    }

private:
    bool down_;         // the left button is down since a press that the corner loops saw
    bool first_click_;  // that press marked the first corner, and nothing has moved since
};

}  // namespace

int pick_second_corner(Corner& second, std::uint8_t attribute, const screen::Canvas& canvas, Corner first,
                       Preview preview, bool button_down) {
    Corner previous = first;
    SecondCornerMouse mouse(button_down);
    return point(second, {{screen::kDesignGrid, screen::kArrowKeys}, true, std::ref(mouse)}, [&] {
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

struct FirstCorner {
    Corner at;
    bool button_down = false;  // marked by a mouse press
};

// The first corner on the editor's cursor, shown in the current Attribute; nullopt on Esc.
std::optional<FirstCorner> mark_first_corner(EditorState& st, const screen::Canvas& cv) {
    screen::show_message_line(kMarkFirst);
    place_cursor(st);
    screen::cursor_visible(1);
    FirstCorner first;
    if (pick_position(st.cursor_row, st.cursor_col, &first.button_down) != 0) return std::nullopt;
    first.at = Corner{st.cursor_row, st.cursor_col};
    put(first.at.row, first.at.col, cv.chars[at(first.at.row, first.at.col)], st.attribute);
    return first;
}

// The second corner; false on Esc, with the first corner's cell shown as it was.
bool mark_second_corner(const EditorState& st, const screen::Canvas& cv, FirstCorner first, Corner& second,
                        Preview preview) {
    screen::show_message_line(kMarkSecond);
    if (pick_second_corner(second, st.attribute, cv, first.at, preview, first.button_down) == 0) return true;
    show_own(cv, first.at.row, first.at.col);
    return false;
}

}  // namespace

std::optional<Corner> mark_block(EditorState& st, screen::Canvas& cv) {
    screen::cursor_visible(1);
    capture_design(st, cv);
    const auto first = mark_first_corner(st, cv);
    if (!first) return std::nullopt;
    Corner second = first->at;
    if (!mark_second_corner(st, cv, *first, second, preview_block)) return std::nullopt;
    return second;
}

void colour_marked_block(EditorState& st, screen::Canvas& cv, Corner second) {
    capture_design(st, cv);
    st.cursor_row = second.row;
    st.cursor_col = second.col;
    place_cursor(st);
    screen::cursor_visible(1);
}

void block_command(EditorState& st, screen::Canvas& cv) {
    if (const auto second = mark_block(st, cv)) colour_marked_block(st, cv, *second);
}

void region_command(EditorState& st, screen::Canvas& cv) {
    screen::cursor_visible(1);
    const auto first = mark_first_corner(st, cv);
    if (!first) return;
    Corner second = first->at;
    for (int r = 1; r <= pc::kRows; ++r)
        for (int c = 1; c <= pc::kCols; ++c) put(r, c, cv.chars[at(r, c)], screen::kDimAttribute);
    if (!mark_second_corner(st, cv, *first, second, preview_region)) return;
    const Rect r = between(first->at, second);
    st.region = screen::Region{static_cast<std::int16_t>(r.left), static_cast<std::int16_t>(r.right),
                               static_cast<std::int16_t>(r.top), static_cast<std::int16_t>(r.bottom)};
    place_cursor(st);
    screen::cursor_visible(1);
}

}  // namespace painter
