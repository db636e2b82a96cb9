// Fixed menus drawn from screen image files, and the painter's one-line text input.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace screenfiles {

enum class MenuKeyKind { select, next, previous, letter };

struct MenuKey {
    MenuKeyKind kind = MenuKeyKind::select;
    std::uint8_t letter = 0;
};

// Shows NAME.vrm over the screen and moves a bar of `width` cells, from image column
// `column`, over menu rows first - 1 .. last. Returns the menu row chosen with Enter;
// the screen is then exactly as before and the cursor visible. A screen file that
// cannot be read ends the program.
int menu_select(std::string_view name, std::int16_t first, std::int16_t last, std::int16_t column,
                std::int16_t width);

// Enter, the arrows, or the character of an ordinary key; other extended keys beep.
MenuKey menu_key();

// The two halves exchanged; a bright foreground stays bright instead of blinking.
std::uint8_t highlight_attribute(std::uint8_t attribute);

// Up to n characters, echoed; Backspace steps back (never below nothing); extended
// keys beep; once n are stored the next key ends the input and is dropped. Result 0.
int input_line(std::string& buffer, std::size_t n);

}  // namespace screenfiles
