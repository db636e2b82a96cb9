#include "screenfiles/menu_image.h"

#include "pc/program_exit.h"
#include "screen/screen_ops.h"
#include "screenfiles/own_screens.h"

namespace screenfiles {

MenuImage show_menu_image(std::string_view name) {
    MenuImage menu;
    screen::capture_screen(menu.saved.chars, menu.saved.attrs);
    // The copy starts as the screen shows it, so a cell the image does not draw reads
    // as what is there rather than as stale data.
    menu.copy = menu.saved;
    const OwnScreen found = own_screen(name, ".vrm");
    auto image = read_screen_image(found.file);
    if (!image) pc::fatal_reading(std::string(name) + ".vrm");
    menu.image = *image;
    menu.base = found.base;
    for_each_image_cell(menu.image, [&](int r, int c, std::uint8_t ch, std::uint8_t attr) {
        if (ch == '@') ch = ' ';
        screen::screen_put_cell(static_cast<std::int16_t>(r), static_cast<std::int16_t>(c), ch, attr);
        menu.copy.chars[screen::at(r, c)] = ch;
        menu.copy.attrs[screen::at(r, c)] = attr;
        menu.drawn[screen::at(r, c)] = true;
    });
    return menu;
}

}  // namespace screenfiles
