// The benchmark's scene drawn the way the system's programs draw: cells into the
// emulated PC's video memory, the cursor through the console driver, the terminal
// host sending each frame.
#include "host/terminal_run.h"
#include "host_bytes_scene.h"
#include "screen/screen_ops.h"

namespace {

void draw(const bench::Scene& s) {
    for (int r = 1; r <= 25; ++r)
        for (int c = 1; c <= 80; ++c) {
            const bench::SceneCell cell = s.cells[(r - 1) * 80 + (c - 1)];
            screen::screen_put_cell(static_cast<std::int16_t>(r), static_cast<std::int16_t>(c), cell.ch, cell.attr);
        }
    screen::ansi_goto(static_cast<std::int16_t>(s.cursor_row), static_cast<std::int16_t>(s.cursor_col));
}

void program() {
    bench::Scene scene;
    screen::cursor_visible(1);
    draw(scene);
    while (scene.apply(static_cast<char>(screen::read_key_byte()))) draw(scene);
}

}  // namespace

int main() { return host::run_main(program); }
