// The benchmark's scene drawn by ncursesw itself, as the reference: the same cells in
// the same colours (the same nearest entries of the 256-colour palette), blink as
// A_BLINK, one refresh per key.
#include <curses.h>

#include <clocale>

#include "host/colour_depth.h"
#include "host_bytes_scene.h"
#include "pc/charset.h"

namespace {

int pair_for(std::uint8_t attr) {
    const int fg = host::nearest_xterm256(host::kVgaPalette[attr & 15]);
    const int bg = host::nearest_xterm256(host::kVgaPalette[(attr >> 4) & 7]);
    return alloc_pair(fg, bg);
}

void draw(const bench::Scene& s) {
    for (int r = 0; r < 25; ++r)
        for (int c = 0; c < 80; ++c) {
            const bench::SceneCell cell = s.cells[r * 80 + c];
            const wchar_t glyph[2] = {cell.ch == 0 ? L' ' : static_cast<wchar_t>(pc::kCp437[cell.ch]), 0};
            int pair = pair_for(cell.attr);
            cchar_t cc;
            setcchar(&cc, glyph, (cell.attr & 0x80) ? A_BLINK : A_NORMAL, 0, &pair);
            mvadd_wch(r, c, &cc);
        }
    move(s.cursor_row - 1, s.cursor_col - 1);
    refresh();
}

}  // namespace

int main() {
    std::setlocale(LC_ALL, "");
    initscr();
    raw();
    noecho();
    keypad(stdscr, TRUE);
    start_color();
    curs_set(1);
    bench::Scene scene;
    draw(scene);
    while (scene.apply(static_cast<char>(getch()))) draw(scene);
    endwin();
    return 0;
}
