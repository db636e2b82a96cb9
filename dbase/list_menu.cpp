#include "dbase/list_menu.h"

#include <algorithm>
#include <optional>
#include <variant>

#include "pc/key_codes.h"
#include "pc/program_exit.h"
#include "screen/canvas.h"
#include "screen/cursor_step.h"
#include "screen/screen_ops.h"
#include "screen/scroll.h"
#include "screenfiles/menu_image.h"

namespace dbase {

namespace {

using screen::at;

void put(int row, int col, std::uint8_t ch, std::uint8_t attr) {
    if (pc::on_screen(row, col))
        screen::screen_put_cell(static_cast<std::int16_t>(row), static_cast<std::int16_t>(col), ch, attr);
}

}  // namespace

namespace {

// A key's turn of the ring, 0 for Enter; nullopt, after the bell, for any other key.
std::optional<int> key_turn(pc::Key k) {
    if (k == pc::ordinary_key(pc::key::kEnter)) return 0;
    if (k.extended) {
        switch (k.code) {
        case pc::key::kDown:
        case pc::key::kRight: return +1;
        case pc::key::kUp:
        case pc::key::kLeft: return -1;
        default: break;
        }
    }
    screen::beep();
    return std::nullopt;
}

// A key's turn, or the screen cell of a left press. A right press is Esc, which the
// list does not take either: the bell.
struct ListInput {
    int turn = 0;
    std::optional<screen::Position> pressed;
};

ListInput list_menu_input() {
    for (;;) {
        const pc::Input input = screen::read_input();
        if (const auto* e = std::get_if<pc::MouseEvent>(&input)) {
            if (e->is(pc::MouseAction::press, pc::MouseButton::left)) return {0, screen::Position{e->row, e->col}};
            if (e->is(pc::MouseAction::press, pc::MouseButton::right)) screen::beep();
            continue;
        }
        if (const auto t = key_turn(std::get<pc::Key>(input))) return {*t, std::nullopt};
    }
}

}  // namespace

int list_menu_key() {
    for (;;)
        if (const auto t = key_turn(screen::read_key())) return *t;
}

int list_menu(std::string_view name, const std::vector<std::string>& entries) {
    screenfiles::MenuImage menu = screenfiles::show_menu_image(name);
    // The entries are written into the working copy too.
    screen::Canvas& copy = menu.copy;
    screen::show_message_line("CURSOR KEYS POSITION, ENTER SELECTS");

    const std::vector<screenfiles::MenuField> fields = screenfiles::menu_fields(name, menu.base);
    // A screen without fields has nowhere to show the list.
    if (fields.empty()) pc::fatal_reading(std::string(name) + ".dfd");
    const int first_row = fields.front().row;
    const int first_col = fields.front().col;
    int width = 0;
    for (const screenfiles::MenuField& f : fields)
        if (f.row == first_row) width = f.col + f.length - first_col;

    // Entries run on past their field's end when they are longer; never past the screen.
    std::size_t placed = 0;
    for (; placed < fields.size() && placed < entries.size() && !entries[placed].empty(); ++placed) {
        const screenfiles::MenuField& f = fields[placed];
        const std::string& text = entries[placed];
        for (std::size_t j = 0; j < text.size(); ++j) {
            const int c = f.col + static_cast<int>(j);
            if (!pc::on_screen(f.row, c)) continue;
            const auto ch = static_cast<std::uint8_t>(text[j]);
            put(f.row, c, ch, copy.attrs[at(f.row, c)]);
            copy.chars[at(f.row, c)] = ch;
        }
    }
    const int last_entry_row = placed > 0 ? fields[placed - 1].row : first_row;
    // Fields out of row order must not leave a ring without lines.
    const int lines = std::max(1, last_entry_row - first_row + 1);
    const int last_row = first_row + lines - 1;
    const int last_col = first_col + width;

    const auto held = [&](int row, int col) {
        return pc::on_screen(row, col) ? pc::Cell{copy.chars[at(row, col)], copy.attrs[at(row, col)]} : pc::Cell{};
    };
    // Line m on screen row r, in the colours the working copy holds on row s.
    const auto write_line = [&](int m, int r, int s) {
        for (int k = first_col; k <= last_col; ++k) put(r, k, held(first_row + m - 1, k).ch, held(s, k).attr);
    };
    const auto scroll = [&](int n) { screen::scroll_window(first_row - 1, last_row - 1, first_col - 1, last_col - 1, n); };

    const auto turn_forward = [&](int cur) {
        const int next = cur % lines + 1;
        // A one-line ring has no row of its own below the top: leave that row alone.
        if (lines > 1) write_line(next, first_row + 1, first_row);
        scroll(1);
        write_line(cur, last_row, last_row);
        return next;
    };
    const auto turn_back = [&](int cur) {
        const int previous = cur == 1 ? lines : cur - 1;
        write_line(cur, first_row, first_row + 1);
        scroll(-1);
        write_line(previous, first_row, first_row);
        return previous;
    };

    const auto in_window = [&](screen::Position p) {
        return p.row >= first_row && p.row <= last_row && p.col >= first_col && p.col <= last_col;
    };

    int cur = 1;
    for (;;) {
        const ListInput in = list_menu_input();
        if (in.turn > 0) {
            cur = turn_forward(cur);
        } else if (in.turn < 0) {
            cur = turn_back(cur);
        } else if (!in.pressed || in_window(*in.pressed)) {
            // Enter, or a click on a line of the window, which first turns to that line.
            if (in.pressed)
                for (int r = first_row; r < in.pressed->row; ++r) cur = turn_forward(cur);
            screen::redraw_canvas(menu.saved.chars, menu.saved.attrs);
            return cur - 1;
        }
    }
}

}  // namespace dbase
