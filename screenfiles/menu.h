// Fixed menus drawn from screen image files, and the painter's one-line text input.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace screenfiles {

// point: a left click, on the screen cell row, col.
enum class MenuKeyKind { select, next, previous, letter, point };

struct MenuKey {
    MenuKeyKind kind = MenuKeyKind::select;
    std::uint8_t letter = 0;
    std::int16_t row = 0;
    std::int16_t col = 0;
};

// What Esc does in a menu: what a letter does (the bell, unless a choice has the Esc
// character as its key letter), or leave the menu without a choice.
enum class MenuEsc { letter, leaves };

// Shows NAME.vrm over the screen and moves a bar of `width` cells, from image column
// `column`, over menu rows first - 1 .. last. Returns the menu row chosen with Enter,
// or with a left click anywhere on the row within the image; the screen is then exactly
// as before and the cursor visible. A right click is Esc; with MenuEsc::leaves, Esc
// returns -1 so. A screen file that cannot be read ends the program.
int menu_select(std::string_view name, std::int16_t first, std::int16_t last, std::int16_t column,
                std::int16_t width, MenuEsc esc = MenuEsc::letter);

// A menu that shows values in its "@" fields (the screen's NAME.dfd), one text per
// field in field-list order, cut to the field, as the list menus place theirs; the bar
// starts on menu row `start` (first - 1 .. last), so that a menu opened again after a
// choice stays where it was.
struct MenuValues {
    std::span<const std::string> texts;  // code page 437
    int start = 1;
};
int menu_select(std::string_view name, std::int16_t first, std::int16_t last, std::int16_t column,
                std::int16_t width, MenuEsc esc, const MenuValues& values);

// Enter, the arrows, or the character of an ordinary key; other extended keys beep.
MenuKey menu_key();
// The same, and the mouse: a left press is point, a right press the letter Esc; other
// mouse events are skipped.
MenuKey menu_input();

// The two halves exchanged; a bright foreground stays bright instead of blinking.
std::uint8_t highlight_attribute(std::uint8_t attribute);

// What Esc does in a line being typed: it is typed as any byte is, or it leaves the
// line with nothing typed.
enum class LineEsc { typed, leaves };

// Up to n characters, echoed; Backspace or Ctrl-H steps back (never below nothing); extended
// keys beep; once n are stored the next key ends the input and is dropped. Text pasted
// from the terminal is typed in, its line ends joining its lines; what does not fit is
// dropped with the bell. Result 0, or -1 when Esc left it (LineEsc::leaves), the
// buffer then empty.
int input_line(std::string& buffer, std::size_t n, LineEsc esc = LineEsc::typed);

}  // namespace screenfiles
