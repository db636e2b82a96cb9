// Bytes sent to the terminal per key: the system's terminal host beside ncursesw doing
// the same screen changes, both on a pseudo-terminal with TERM=xterm-256color at
// 80 x 25, each key sent alone and the output left to settle. Both screens are read
// back through libvterm and compared after every key, so that neither side wins by
// drawing less than the other.
#include <cstdio>
#include <string>
#include <vector>

#include "pty_terminal.h"

namespace {

// One line of the table: the byte sent to both programs, and the text printed beside its figures.
struct Step {
    char key;
    const char* what;
};

// The order matters, because the scene counts keys and picks its variants from that count: the two
// 'c' keys are steps 1 and 2, so the first draws the odd variant and the second the even one, and
// each of them changes the cell.
const Step kSteps[] = {
    {'c', "one cell: glyph and foreground"},
    {'c', "one cell: glyph and foreground"},
    {'C', "one cell: glyph, foreground and background"},
    {'C', "one cell: glyph, foreground and background"},
    {'t', "a character typed at the cursor"},
    {'t', "a character typed at the cursor"},
    {'m', "cursor move"},
    {'m', "cursor move"},
    {'n', "nothing changes"},
    {'f', "full repaint, both colours change every 3 cells"},
    {'f', "full repaint, both colours change every 3 cells"},
    {'g', "full repaint, one colour changes every 3 cells"},
    {'g', "full repaint, one colour changes every 3 cells"},
};

// Counts the cells that look different and adds one when the cursors are apart, so equal cells
// with a misplaced cursor still give 1.
int differing_cells(const tp::VtermScreen& a, const tp::VtermScreen& b) {
    int n = 0;
    for (int r = 1; r <= 25; ++r)
        for (int c = 1; c <= 80; ++c) {
            const tp::CellView x = a.cell(r, c), y = b.cell(r, c);
            if (x.glyph != y.glyph || x.fg != y.fg || x.bg != y.bg || x.blink != y.blink) ++n;
        }
    if (a.cursor() != b.cursor()) ++n;
    return n;
}

// The output is cumulative, so the key's cost is the growth between two readings. Settling before
// the second matters: bytes arriving later would be charged to the next key.
std::size_t step(tp::PtyTerminal& t, char key) {
    const std::size_t before = t.output().size();
    t.send(std::string(1, key));
    t.settle(std::chrono::milliseconds(200));
    return t.output().size() - before;
}

}  // namespace

int main() {
    const std::vector<std::string> env = {"LANG=C.UTF-8"};
    tp::PtyTerminal ours(tp::PtyOptions{{HOST_BYTES_PC}, env, "", 25, 80});
    tp::PtyTerminal ref(tp::PtyOptions{{HOST_BYTES_CURSES}, env, "", 25, 80});
    ours.settle(std::chrono::milliseconds(300));
    ref.settle(std::chrono::milliseconds(300));

    std::printf("Bytes written per key, TERM=xterm-256color, 80 x 25\n\n");
    std::printf("%-46s %8s %8s %7s %s\n", "change", "host", "ncurses", "ratio", "screens");
    // No key has been sent yet, so all output so far is the start-up cost. This comparison is only
    // printed and has no part in all_same.
    std::printf("%-46s %8zu %8zu %7.2f %s\n", "start-up (first frame and set-up)", ours.output().size(), ref.output().size(),
                static_cast<double>(ours.output().size()) / static_cast<double>(ref.output().size()),
                differing_cells(ours.screen(), ref.screen()) == 0 ? "same" : "DIFFER");
    bool all_same = true;
    for (const Step& s : kSteps) {
        const std::size_t a = step(ours, s.key);
        const std::size_t b = step(ref, s.key);
        const int diff = differing_cells(ours.screen(), ref.screen());
        all_same = all_same && diff == 0;
        // A key that changes nothing may cost the reference no bytes; the ratio is then printed as
        // 0.00 instead of dividing by zero.
        std::printf("%c %-44s %8zu %8zu %7.2f %s\n", s.key, s.what, a, b,
                    b == 0 ? 0.0 : static_cast<double>(a) / static_cast<double>(b),
                    diff == 0 ? "same" : ("DIFFER in " + std::to_string(diff) + " cells").c_str());
    }
    ours.send("q");
    ref.send("q");
    ours.wait_exit();
    ref.wait_exit();
    std::printf("\nTargets: one cell at most 32 bytes, a cursor move at most 8, a full repaint at most\n"
                "0.85 times ncurses. %s\n",
                all_same ? "Both terminals showed the same screen after every key." : "The screens differed.");
    // The exit status tells only whether the screens matched after the keys; the byte targets do
    // not affect it.
    return all_same ? 0 : 1;
}
