/*
 * Puts a menu's picture cell by cell on the screen and mirrors what it puts in a working copy, so
 * the menu never has to read the screen back. show_menu_image comes first: show_field_texts takes
 * the field list's name and the colours from the MenuImage it filled. The field list is read anew
 * at each call.
 */
#include "screenfiles/menu_image.h"

#include "pc/dosfile.h"
#include "pc/program_exit.h"
#include "screen/screen_ops.h"
#include "screen/text_util.h"
#include "screenfiles/own_screens.h"

namespace screenfiles {

MenuImage show_menu_image(std::string_view name) {
    MenuImage menu;
    // Must come before the first screen_put_cell, or the saved screen would hold parts of the
    // menu.
    screen::capture_screen(menu.saved.chars, menu.saved.attrs);
    // The copy starts as the screen shows it, so a cell the image does not draw reads
    // as what is there rather than as stale data.
    menu.copy = menu.saved;
    const OwnScreen found = own_screen(name, ".vrm");
    auto image = read_screen_image(found.file);
    if (!image) pc::fatal_reading(std::string(name) + ".vrm");
    menu.image = *image;
    menu.base = found.base;
    menu.image_name = std::string(name);
    for_each_image_cell(menu.image, [&](int r, int c, std::uint8_t ch, std::uint8_t attr) {
        if (ch == '@') ch = ' ';
        screen::screen_put_cell(static_cast<std::int16_t>(r), static_cast<std::int16_t>(c), ch, attr);
        menu.copy.chars[screen::at(r, c)] = ch;
        menu.copy.attrs[screen::at(r, c)] = attr;
        menu.drawn[screen::at(r, c)] = true;
    });
    return menu;
}

// A blank line still makes a field, so a field's index stays its line's place in the list, by
// which show_field_texts pairs it with its text.
std::vector<MenuField> menu_fields(std::string_view name, const std::string& base) {
    constexpr std::size_t kMaxFieldLines = 100;
    auto file = pc::DosFile::open_read(base + ".dfd", pc::FileMode::text);
    if (!file) pc::fatal_reading(std::string(name) + ".dfd");
    std::vector<MenuField> fields;
    while (fields.size() < kMaxFieldLines) {
        std::optional<std::string> line = file->read_line(pc::kLineBuffer);
        if (!line) break;
        if (line->ends_with('\n')) line->pop_back();
        MenuField f;
        f.row = screen::take_field_number(*line);
        f.col = screen::take_field_number(*line);
        f.length = screen::take_field_number(*line);
        fields.push_back(f);
    }
    return fields;
}

void show_field_texts(MenuImage& menu, std::span<const std::string> texts) {
    const std::vector<MenuField> fields = menu_fields(menu.image_name, menu.base);
    for (std::size_t i = 0; i < fields.size() && i < texts.size(); ++i) {
        const MenuField& f = fields[i];
        for (int j = 0; j < f.length; ++j) {
            const int c = f.col + j;
            // The numbers come from a text file and may point off the screen, so this test must
            // stand before copy is indexed.
            if (!pc::on_screen(f.row, c)) continue;
            const auto k = static_cast<std::size_t>(j);
            // A short text is filled out with blanks: "AB" in a field of 5 puts A, B and three
            // blanks.
            const std::uint8_t ch = k < texts[i].size() ? static_cast<std::uint8_t>(texts[i][k]) : ' ';
            const int at = screen::at(f.row, c);
            screen::screen_put_cell(static_cast<std::int16_t>(f.row), static_cast<std::int16_t>(c), ch,
                                    menu.copy.attrs[at]);
            menu.copy.chars[at] = ch;
        }
    }
}

}  // namespace screenfiles
