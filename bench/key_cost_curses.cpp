// The key cost benchmark's reference: ncursesw showing the screens the painter showed,
// one for each key it reads, in the colours host_bytes_curses uses.
//   key_cost_curses FRAMES changed|every
// changed: only the cells that differ from the screen before are drawn, as a program
// that knows what it changed would; every: all 2,000 cells are drawn for each key, as a
// program that redraws its screen. Either way one refresh per key. After the last
// screen the next key ends it.
#include <curses.h>

#include <array>
#include <clocale>
#include <cstring>

#include "host/colour_depth.h"
#include "key_cost_frames.h"
#include "pc/charset.h"

namespace {

// One pair per attribute, made when first needed: alloc_pair searches its pairs on
// every call, which would cost the reference more than drawing.
int pair_for(std::uint8_t attr) {
    static std::array<int, 256> pairs = [] {
        std::array<int, 256> p;
        p.fill(-1);
        return p;
    }();
    if (pairs[attr] < 0) {
        const int fg = host::nearest_xterm256(host::kVgaPalette[attr & 15]);
        const int bg = host::nearest_xterm256(host::kVgaPalette[(attr >> 4) & 7]);
        pairs[attr] = alloc_pair(fg, bg);
    }
    return pairs[attr];
}

void draw_cell(int i, std::uint8_t ch, std::uint8_t attr) {
    const wchar_t glyph[2] = {ch == 0 ? L' ' : static_cast<wchar_t>(pc::kCp437[ch]), 0};
    int pair = pair_for(attr);
    cchar_t cc;
    setcchar(&cc, glyph, (attr & 0x80) ? A_BLINK : A_NORMAL, 0, &pair);
    mvadd_wch(i / pc::kCols, i % pc::kCols, &cc);
}

void show(const bench::ShownFrame& s, const bench::ShownFrame* before) {
    for (int i = 0; i < pc::kRows * pc::kCols; ++i) {
        const std::uint8_t ch = s.text[2 * i], attr = s.text[2 * i + 1];
        if (before && before->text[2 * i] == ch && before->text[2 * i + 1] == attr) continue;
        draw_cell(i, ch, attr);
    }
    curs_set(s.cursor_hidden ? 0 : 1);
    move(s.cursor_row - 1, s.cursor_col - 1);
    refresh();
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<bench::ShownFrame> frames;
    if (argc != 3 || !bench::read_frames(argv[1], frames)) return 2;
    const bool every = std::strcmp(argv[2], "every") == 0;
    std::setlocale(LC_ALL, "");
    initscr();
    raw();
    noecho();
    keypad(stdscr, TRUE);
    start_color();
    show(frames[0], nullptr);
    for (std::size_t i = 1; i < frames.size(); ++i) {
        getch();
        show(frames[i], every ? nullptr : &frames[i - 1]);
    }
    getch();
    endwin();
    return 0;
}
