/*
 * Runs a bar menu over the screen and reads typed lines. menu_select hides the cursor and shows
 * the image and the prompt; choose then moves the bar until Enter, a click or a permitted Esc,
 * restores the saved screen and shows the cursor again. Keys and clicks become MenuKey values
 * first, so choose deals in meanings. Menu rows are offsets from the image's first row, the first
 * choice being first - 1. input_line works apart from the menus, keeping its buffer and the echo
 * in step.
 */
#include "screenfiles/menu.h"

#include <optional>
#include <variant>

#include "pc/ascii.h"
#include "pc/key_codes.h"
#include "pc/paste.h"
#include "screen/canvas.h"
#include "screen/screen_ops.h"
#include "screenfiles/menu_image.h"

namespace screenfiles {

namespace {

using screen::at;

constexpr std::string_view kMenuPrompt = "CURSOR KEYS OR FIRST LETTER POSITIONS, ENTER SELECTS";

std::uint8_t upper(std::uint8_t c) { return static_cast<std::uint8_t>(pc::ascii_upper(static_cast<char>(c))); }

}  // namespace

// Swaps foreground and background: 0x07 becomes 0x70. A bright foreground would land in the top
// bit, so for backgrounds 0 to 7 subtracting 120 clears that bit and brightens the new foreground
// instead: 0x1F gives 241, then 121, which is 0x79.
std::uint8_t highlight_attribute(std::uint8_t a) {
    int h = (a % 16) * 16 + a / 16;
    if (h > 127) h -= 120;
    return static_cast<std::uint8_t>(h);
}

namespace {

// What a key means in a menu; nullopt, after the bell, for one it does not take.
std::optional<MenuKey> key_meaning(pc::Key k) {
    // Esc counts as a letter here; choose decides whether it leaves.
    if (!k.extended) {
        if (k.code == pc::key::kEnter) return MenuKey{MenuKeyKind::select};
        return MenuKey{MenuKeyKind::letter, k.code};
    }
    switch (k.code) {
    case pc::key::kDown:
    case pc::key::kRight: return MenuKey{MenuKeyKind::next};
    case pc::key::kUp:
    case pc::key::kLeft: return MenuKey{MenuKeyKind::previous};
    default: screen::beep(); return std::nullopt;
    }
}

}  // namespace

MenuKey menu_key() {
    for (;;)
        if (const auto k = key_meaning(screen::read_key())) return *k;
}

// A right press stands for Esc, so it leaves just those menus that Esc leaves. Other mouse events
// are passed over without a bell.
MenuKey menu_input() {
    for (;;) {
        const pc::Input input = screen::read_input();
        if (const auto* e = std::get_if<pc::MouseEvent>(&input)) {
            if (e->is(pc::MouseAction::press, pc::MouseButton::left)) return {MenuKeyKind::point, 0, e->row, e->col};
            if (e->is(pc::MouseAction::press, pc::MouseButton::right)) return {MenuKeyKind::letter, pc::key::kEsc};
            continue;
        }
        if (const auto k = key_meaning(std::get<pc::Key>(input))) return *k;
    }
}

namespace {

// The bar over the menu drawn, from menu row `row`, until a choice.
int choose(const MenuImage& menu, std::int16_t first, std::int16_t last, std::int16_t column, std::int16_t width,
           MenuEsc esc, int start_row) {
    const ScreenImage& image = menu.image;
    // Columns count from 1 within the image: column 3 of an image starting at 20 is screen column
    // 22.
    const int bar_col = image.first_col + column - 1;
    // A bar reaching past the image covers only the image's cells.
    const auto draw_bar = [&](int menu_row, bool highlighted) {
        const int r = image.first_row + menu_row;
        for (int c = bar_col; c < bar_col + width; ++c) {
            if (!menu.holds(r, c)) continue;
            // Taken from the menu's copy, not the screen, so drawing the bar unhighlighted brings
            // back the menu's own colours.
            const std::uint8_t attr = menu.copy.attrs[at(r, c)];
            screen::screen_put_cell(static_cast<std::int16_t>(r), static_cast<std::int16_t>(c),
                                    menu.copy.chars[at(r, c)], highlighted ? highlight_attribute(attr) : attr);
        }
    };
    const auto key_letter = [&](int menu_row) -> std::optional<std::uint8_t> {
        const int r = image.first_row + menu_row;
        if (!menu.holds(r, bar_col)) return std::nullopt;
        return upper(menu.copy.chars[at(r, bar_col)]);
    };
    // Wraps at both ends. With first 2 and last 5 the rows are 1 to 5: down from 5 gives 1, up
    // from 1 gives 5.
    const auto step = [&](int row, int by) {
        row += by;
        if (row > last) return first - 1;
        if (row < first - 1) return static_cast<int>(last);
        return row;
    };

    // The menu row of a click on one of the choices, within the image.
    const auto pointed = [&](const MenuKey& k) -> std::optional<int> {
        // The whole width of the image counts, not only the cells under the bar.
        const int menu_row = k.row - image.first_row;
        if (menu_row < first - 1 || menu_row > last || !menu.holds(k.row, k.col)) return std::nullopt;
        return menu_row;
    };

    // A start outside the choices falls back to the first one.
    int row = start_row >= first - 1 && start_row <= last ? start_row : first - 1;
    for (;;) {
        draw_bar(row, true);
        const MenuKey k = menu_input();
        const std::optional<int> clicked = k.kind == MenuKeyKind::point ? pointed(k) : std::nullopt;
        if (k.kind == MenuKeyKind::point && !clicked) continue;
        if (clicked) {
            draw_bar(row, false);
            row = *clicked;
            draw_bar(row, true);
        }
        // Where Esc does not leave, it goes on to the letter search like any other character.
        const bool leaves = esc == MenuEsc::leaves && k.kind == MenuKeyKind::letter && k.letter == pc::key::kEsc;
        if (k.kind == MenuKeyKind::select || clicked || leaves) {
            screen::redraw_canvas(menu.saved.chars, menu.saved.attrs);
            screen::cursor_visible(1);
            return leaves ? -1 : row;
        }
        draw_bar(row, false);
        if (k.kind == MenuKeyKind::next) row = step(row, +1);
        else if (k.kind == MenuKeyKind::previous) row = step(row, -1);
        else {
            const std::uint8_t wanted = upper(k.letter);
            const int start = row;
            bool found = false;
            // Starts below the bar, so repeating a letter walks through the choices that share it.
            // With first 2 and last 5, the fifth step returns to the starting row, and a letter
            // found only there stays put without a bell.
            for (int i = 0; i < last && !found; ++i) {
                row = step(row, +1);
                found = key_letter(row) == wanted;
            }
            if (!found) {
                // Where `last` steps end anyway when first = 2, as for every menu here.
                row = start;
                screen::beep();
            }
        }
    }
}

}  // namespace

int menu_select(std::string_view name, std::int16_t first, std::int16_t last, std::int16_t column,
                std::int16_t width, MenuEsc esc) {
    screen::cursor_visible(0);
    const MenuImage menu = show_menu_image(name);
    screen::show_message_line(kMenuPrompt);
    return choose(menu, first, last, column, width, esc, first - 1);
}

int menu_select(std::string_view name, std::int16_t first, std::int16_t last, std::int16_t column,
                std::int16_t width, MenuEsc esc, const MenuValues& values) {
    screen::cursor_visible(0);
    MenuImage menu = show_menu_image(name);
    // The texts must be in place before choose draws the bar over them.
    show_field_texts(menu, values.texts);
    screen::show_message_line(kMenuPrompt);
    return choose(menu, first, last, column, width, esc, values.start);
}

namespace {

void type_into(std::string& buffer, std::uint8_t ch) {
    buffer += static_cast<char>(ch);
    screen::console_putc(ch);
}

// A paste typed in: its characters one after another, a tab as the Tab key types it;
// its line ends end nothing. What does not fit rings the bell once and is dropped.
void type_paste(std::string& buffer, std::size_t n, const pc::Paste& paste) {
    // With n 10 and 8 typed, a paste of 5 adds 2 and drops 3. Filling the buffer does not end the
    // input; the next key does.
    bool dropped = false;
    for (const pc::PasteLine& line : paste.lines)
        for (const pc::PasteItem& item : line) {
            if (buffer.size() >= n) dropped = true;
            else type_into(buffer, item.tab ? static_cast<std::uint8_t>(pc::key::kTab) : item.ch);
        }
    if (dropped) screen::beep();
}

}  // namespace

// Returns 0 when the input ends and -1, with the buffer emptied, when Esc leaves. With n 3, the
// key after "ABC" ends the input and is not added, even one that steps back; a leaving Esc is
// tested before that.
int input_line(std::string& buffer, std::size_t n, LineEsc esc) {
    const auto ends_line = [](pc::Key k) { return !k.extended && (k.code == '\r' || k.code == '\n'); };
    buffer.clear();
    for (;;) {
        const pc::InputOrPaste input = screen::read_input_or_paste();
        if (std::holds_alternative<pc::MouseEvent>(input)) continue;
        if (const auto* paste = std::get_if<pc::Paste>(&input)) {
            type_paste(buffer, n, *paste);
            continue;
        }
        const pc::Key k = std::get<pc::Key>(input);
        if (esc == LineEsc::leaves && k == pc::ordinary_key(pc::key::kEsc)) {
            buffer.clear();
            return -1;
        }
        // The key that ends a full input is dropped whole: an extended one with its code.
        if (ends_line(k) || buffer.size() >= n) return 0;
        if (pc::steps_back(k)) {
            // Nothing typed: the cursor stays at the start instead of backing over the prompt.
            if (!buffer.empty()) {
                buffer.pop_back();
                screen::console_putc(8);
            }
        } else if (k.extended) {
            screen::console_putc(7);
        } else {
            type_into(buffer, k.code);
        }
    }
}

}  // namespace screenfiles
