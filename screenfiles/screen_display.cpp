#include "screenfiles/screen_display.h"

#include <string>

#include "pc/dosfile.h"
#include "screen/colours.h"
#include "screen/screen_ops.h"
#include "screenfiles/screen_image.h"

namespace screenfiles {

namespace {

constexpr int kScreenFileLines = screen::kDesignRows;

void set_default_colours() {
    const std::string escape = screen::colour_spec_to_ansi("low white black", screen::AnsiStyle::combined);
    screen::ansi_goto(1, 1);
    screen::console_print(escape);
}

}  // namespace

int load_design(std::string_view name, screen::Region& region, std::uint8_t& border, std::string* damage,
                FieldMarkers markers) {
    bool opened = false;
    const std::string file = std::string(name) + ".vrm";
    const auto image = read_screen_image(file, &opened);
    if (damage != nullptr) {
        damage->clear();
        const std::optional<std::string> fault = image ? image_fault(*image) : "SHORTER THAN ITS HEADER";
        if (opened && fault) *damage = file + " IS DAMAGED (" + *fault + "); KEPT UNTIL WRITE";
    }
    if (image && image->on_screen()) {
        // The design has 24 rows; row 25 is the status line, never a part of the region.
        if (image->first_row <= screen::kDesignRows) {
            region.first_col = image->first_col;
            region.last_col = image->last_col;
            region.first_row = image->first_row;
            region.last_row = std::min<std::int16_t>(image->last_row, screen::kDesignRows);
        }
        border = image->border;
    }
    screen::cursor_visible(0);
    set_default_colours();
    if (!opened) {
        show_screen_file(name);
        return 0;
    }
    if (image) {
        const bool blank = markers == FieldMarkers::blank;
        for_each_image_cell(*image, [&](int r, int c, std::uint8_t ch, std::uint8_t attr) {
            screen::screen_put_cell(static_cast<std::int16_t>(r), static_cast<std::int16_t>(c),
                                    blank && ch == '@' ? ' ' : ch, attr);
        });
    }
    return 0;
}

int show_screen_file(std::string_view name) {
    screen::cursor_visible(0);
    set_default_colours();
    auto file = pc::DosFile::open_read(std::string(name) + ".scr", pc::FileMode::text);
    if (!file) return 0;
    // A line longer than one read comes in pieces; each goes on where the last one
    // stopped (the console carries a sequence cut between them), and only the piece
    // that holds the line end is followed by a new line. Printing ends where the
    // screen would scroll, so the rows drawn stay as the file drew them.
    for (int n = 0; n < kScreenFileLines;) {
        auto piece = file->read_line(pc::kLineBuffer);
        if (!piece) break;
        const bool line_end = piece->back() == '\n';
        if (line_end) piece->pop_back();
        if (!screen::console_print_until_scroll(*piece)) break;
        if (line_end) {
            if (!screen::console_print_until_scroll("\n")) break;
            ++n;
        }
    }
    return 0;
}

}  // namespace screenfiles
