#include "painter/main_menu.h"

#include <array>
#include <string_view>

#include "dbase/format_file.h"
#include "painter/blocks.h"
#include "painter/display.h"
#include "painter/editing.h"
#include "painter/editor_loop.h"
#include "painter/palette.h"
#include "painter/painter.h"
#include "pc/exec.h"
#include "pc/line_input.h"
#include "pc/machine.h"
#include "pc/key_codes.h"
#include "screen/screen_ops.h"
#include "screenfiles/menu.h"
#include "screenfiles/own_screens.h"
#include "screenfiles/screen_display.h"
#include "screenfiles/write_design.h"

namespace painter {

namespace {

constexpr std::size_t kShellLineMax = 127;
constexpr std::size_t kShellLineLimit = 124;  // the command tail of DOS holds less

void quit(EditorState& st, screen::Canvas& cv, const std::string& name) {
    capture_design(st, cv);
    screen::ansi_clear();
    screen::console_print("\nQUIT SELECTED, CONFIRM QUIT");
    screen::console_print("\nDepress ESCAPE to exit");
    screen::console_print("\nDepress any other key to resume");
    if (screen::read_key() == pc::ordinary_key(pc::key::kEsc)) {
        st.border = 0;
        screen::set_border_colour(0);
        exit_painter();
    }
    redraw_pass(st, cv, name);
}

void palette(EditorState& st, screen::Canvas& cv, const std::string& name) {
    capture_design(st, cv);
    redraw_design(st, cv);
    if (colour_palette(&st.attribute) == -1) {
        screen::cursor_visible(1);
        st.cursor_row = 1;
        st.cursor_col = 1;
    }
    redraw_pass(st, cv, name);
}

void toggle_colour(EditorState& st) {
    if (st.colour_on == 1) {
        st.colour_on = 0;
        st.colour_text = "OFF";
    } else {
        st.colour_on = 1;
        st.colour_text = "ON ";
    }
}

void help(EditorState& st, screen::Canvas& cv, const std::string& name) {
    capture_design(st, cv);
    screenfiles::show_screen_file(screenfiles::own_screen("tablhlp", ".scr"));
    screen::wait_any_key();
    redraw_pass(st, cv, name);
}

}  // namespace

int graphics_menu(EditorState& st) {
    struct Mode {
        std::int16_t mode;
        std::string_view text;
    };
    static constexpr std::array<Mode, 10> kModes = {{
        {graph::kSingle, "SINGLE "}, {graph::kDouble, "DOUBLE "}, {graph::kBold, "BOLD   "},
        {graph::kSolid, "SOLID  "}, {graph::kShadeLight, "SHADEL "}, {graph::kShadeMedium, "SHADEM "},
        {graph::kShadeHeavy, "SHADEH "}, {graph::kArrows, "ARROWS "}, {graph::kPointer, "POINTER"},
        {graph::kOff, "OFF    "},
    }};
    const int choice = screenfiles::menu_select("GRAFMENU", 2, 10, 2, 28);
    if (choice < 1 || choice > 10) return choice;
    const Mode& m = kModes[static_cast<std::size_t>(choice - 1)];
    if (m.mode == graph::kSingle || m.mode == graph::kDouble) st.previous_graph_mode = st.graph_mode;
    if (m.mode == graph::kOff) st.direction = dir::kNone;
    st.graph_mode = m.mode;
    st.graph_text = m.text;
    return choice;
}

int shell_command() {
    for (std::int16_t c = 1; c <= 80; ++c) screen::screen_put_cell(25, c, ' ', screen::kDefaultAttribute);
    screen::screen_put_cell(25, 1, '>', screen::kDefaultAttribute);
    screen::ansi_goto(25, 2);
    const pc::LineInput line = pc::read_line(pc::machine(), kShellLineMax);
    screen::ansi_clear();
    screen::ansi_goto(1, 1);
    // Ctrl-C breaks the line off: nothing runs, and the design is never given up for it.
    if (!line.interrupted && line.text.size() < kShellLineLimit) pc::run_through_comspec(pc::machine(), line.text);
    screen::console_print("\nHIT ANY KEY TO CONTINUE");
    screen::wait_any_key();
    return 0;
}

void border_cycle(EditorState& st) {
    screen::show_message_line("ENTER SELECTS, ANY OTHER KEY CHANGES BORDER");
    do {
        st.border = static_cast<std::uint8_t>((st.border + 1) % 16);
        screen::set_border_colour(st.border);
    } while (screen::read_key() != pc::ordinary_key(pc::key::kEnter));
}

void main_menu(EditorState& st, screen::Canvas& cv, std::string& name) {
    switch (screenfiles::menu_select("MENU", 2, 13, 2, 30)) {
    case 1: quit(st, cv, name); break;
    case 2: palette(st, cv, name); break;
    case 3:
        capture_design(st, cv);
        redraw_design(st, cv);
        block_command(st, cv);
        redraw_pass(st, cv, name);
        break;
    case 4:
        toggle_colour(st);
        redraw_pass(st, cv, name);
        break;
    case 5:
        region_command(st, cv);
        redraw_pass(st, cv, name);
        break;
    case 6:
        st.reload = 1;
        redraw_pass(st, cv, name);
        break;
    case 7:
        screenfiles::write_design(cv, name, st.region, st.border);
        redraw_pass(st, cv, name);
        break;
    case 8: help(st, cv, name); break;
    case 9:
        graphics_menu(st);
        show_status_line(st, name);
        break;
    case 10:
        dbase::generate_format_file(cv, name, st.region);
        redraw_pass(st, cv, name);
        break;
    case 11:
        shell_command();
        redraw_pass(st, cv, name);
        break;
    case 12:
        border_cycle(st);
        redraw_pass(st, cv, name);
        break;
    case 13: redraw_pass(st, cv, name); break;
    default: break;
    }
}

}  // namespace painter
