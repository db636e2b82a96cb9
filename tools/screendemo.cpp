// A look at the emulated PC on the real terminal: all 256 glyphs, all 256 colour
// attributes, the DOS bytes of each key typed and the cell of each mouse event. Written
// the way the programs write: cells straight into video memory, the cursor through the
// console driver.
//   + cycles the border colour, * shows or hides the cursor, ! runs a command through
//   COMSPEC (the terminal is handed over to it), q quits.
#include <cstdio>
#include <string>
#include <string_view>

#include "host/command_answers.h"
#include "host/terminal_run.h"
#include "pc/command_line.h"
#include "pc/exec.h"
#include "pc/machine.h"
#include "screen/screen_ops.h"

namespace {

constexpr std::uint8_t kText = 0x07;
constexpr std::uint8_t kTitle = 0x1F;
constexpr std::uint8_t kLabel = 0x03;
constexpr std::int16_t kGlyphTop = 4;    // rows 4..19: the glyph table
constexpr std::int16_t kGlyphLeft = 4;   // glyph x at column 4 + 2x
constexpr std::int16_t kColourLeft = 44; // attribute a at column 44 + 2 (a & 15)
constexpr std::int16_t kKeyRow = 21;

void put_text(std::int16_t row, std::int16_t col, std::string_view text, std::uint8_t attr) {
    for (const char c : text) screen::screen_put_cell(row, col++, static_cast<std::uint8_t>(c), attr);
}

char hex(int v) { return "0123456789ABCDEF"[v & 15]; }

void draw_tables() {
    for (std::int16_t r = 1; r <= 25; ++r)
        for (std::int16_t c = 1; c <= 80; ++c) screen::screen_put_cell(r, c, ' ', kText);
    for (std::int16_t c = 1; c <= 80; ++c) screen::screen_put_cell(1, c, ' ', kTitle);
    put_text(1, 20, "textpainter screen demo: glyphs and colours", kTitle);

    put_text(2, 2, "Glyphs: row high digit, column low", kLabel);
    put_text(2, kColourLeft - 2, "Attributes: row high, column low", kLabel);
    for (int x = 0; x < 16; ++x) {
        screen::screen_put_cell(3, static_cast<std::int16_t>(kGlyphLeft + 2 * x), static_cast<std::uint8_t>(hex(x)), kLabel);
        screen::screen_put_cell(3, static_cast<std::int16_t>(kColourLeft + 2 * x + 1), static_cast<std::uint8_t>(hex(x)), kLabel);
    }
    for (int y = 0; y < 16; ++y) {
        const auto row = static_cast<std::int16_t>(kGlyphTop + y);
        screen::screen_put_cell(row, 2, static_cast<std::uint8_t>(hex(y)), kLabel);
        screen::screen_put_cell(row, kColourLeft - 2, static_cast<std::uint8_t>(hex(y)), kLabel);
        for (int x = 0; x < 16; ++x) {
            const auto b = static_cast<std::uint8_t>(16 * y + x);
            screen::screen_put_cell(row, static_cast<std::int16_t>(kGlyphLeft + 2 * x), b, kText);
            // Each attribute shows its own number in its own colours.
            const auto col = static_cast<std::int16_t>(kColourLeft + 2 * x);
            screen::screen_put_cell(row, col, static_cast<std::uint8_t>(hex(y)), b);
            screen::screen_put_cell(row, static_cast<std::int16_t>(col + 1), static_cast<std::uint8_t>(hex(x)), b);
        }
    }
    put_text(23, 2, "Type keys to see their DOS bytes.  + border  * cursor  ! command  q quit", kText);
}

void show_line(const std::string& text) {
    std::string line = text;
    line.resize(40, ' ');
    put_text(kKeyRow, 2, line, 0x0E);
    screen::ansi_goto(kKeyRow, static_cast<std::int16_t>(2 + text.size()));
}

void show_key(pc::Key key) {
    std::string text = "Key bytes:";
    if (key.extended) text += " 0";
    show_line(text + ' ' + std::to_string(key.code));
}

void show_mouse(const pc::MouseEvent& e) {
    constexpr const char* kActions[] = {"press", "drag", "release"};
    constexpr const char* kButtons[] = {"left", "middle", "right"};
    show_line(std::string("Mouse: ") + kActions[static_cast<int>(e.action)] + ' ' + kButtons[static_cast<int>(e.button)] +
              " row " + std::to_string(e.row) + " column " + std::to_string(e.col));
}

// As the painter's DOS command does it: the command's output stays on the terminal
// with a prompt under it until a key is typed.
void run_command() {
    if (!pc::run_through_comspec(pc::machine(), "echo Output of a command run through COMSPEC")) {
        screen::beep();
        return;
    }
    screen::console_print("\nHIT ANY KEY TO CONTINUE");
    screen::wait_any_key();
    draw_tables();
}

void demo() {
    screen::cursor_visible(1);
    screen::set_border_colour(1);
    draw_tables();
    put_text(kKeyRow, 2, "Key bytes:", 0x0E);
    screen::ansi_goto(kKeyRow, 12);
    int border = 1;
    bool cursor = true;
    for (;;) {
        const pc::Input input = screen::read_input();
        if (const auto* e = std::get_if<pc::MouseEvent>(&input)) {
            show_mouse(*e);
            continue;
        }
        const pc::Key key = std::get<pc::Key>(input);
        if (key == pc::ordinary_key('q')) break;
        if (key == pc::ordinary_key('+')) screen::set_border_colour(border = (border + 1) % 16);
        if (key == pc::ordinary_key('*')) screen::cursor_visible((cursor = !cursor) ? 1 : 0);
        if (key == pc::ordinary_key('!')) run_command();
        show_key(key);
    }
    screen::cursor_visible(1);
}

}  // namespace

int main(int argc, char** argv) {
    const host::ProgramText text{"screendemo", "usage: screendemo\n",
                                 "Shows the glyphs and colours of the emulated PC screen and the DOS\n"
                                 "bytes of every key typed (and the cell of every mouse event).\n"
                                 "+ border colour, * cursor, ! a command through COMSPEC, q quits.\n"};
    try {
        const pc::CommandLine line = pc::read_command_line(pc::arguments(argc, argv));
        if (const auto status = host::answer_asked(text, line.asked)) return *status;
        if (!line.names.empty()) return host::answer_usage_error(text, "no name is taken: '" + std::string(line.names[0]) + "'");
    } catch (const pc::UsageError& e) {
        return host::answer_usage_error(text, e.what());
    }
    return host::run_main(demo, host::Screen::used, host::Mouse::used);
}
