// A paste from the terminal: any bytes after the start marker of a bracketed paste,
// decoded as the terminal host decodes them, up to the end marker, then written by the
// editor at a cursor anywhere on the design. Every cell written lies on rows 1..24 and
// columns 1..80, once, in order, and is the cell the placement gave; the cursor ends
// on the design, after the last of them.
// Input: the cursor's row and column (a byte each, taken modulo 24 and 80), then the bytes.
#include <cstdint>
#include <memory>

#include "fuzz/support/fuzz_host.h"
#include "host/paste_decoder.h"
#include "painter/paste.h"
#include "pc/machine.h"
#include "pc/run.h"
#include "screen/screen_ops.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const screen::Position start{static_cast<std::int16_t>(1 + data[0] % screen::kDesignRows),
                                 static_cast<std::int16_t>(1 + data[1] % pc::kCols)};
    host::PasteDecoder decoder;
    for (std::size_t i = 2; i < size && !decoder.take(data[i]); ++i) {
    }
    const pc::Paste paste = decoder.finish();
    fuzz::check(paste.lines.size() <= pc::kPasteLines, "more lines kept than the design has rows");
    for (const pc::PasteLine& line : paste.lines)
        fuzz::check(line.size() <= pc::kPasteLineItems, "more of a line kept than the design has columns");

    const painter::PlacedPaste placed = painter::place_paste(paste, start);
    int previous = -1;
    for (const painter::PastedCell& c : placed.cells) {
        fuzz::check(c.at.row >= start.row && c.at.row <= screen::kDesignRows && c.at.col >= 1 && c.at.col <= pc::kCols,
                    "a cell off the design or above the cursor");
        const int order = c.at.row * pc::kCols + c.at.col;
        fuzz::check(order > previous, "a cell written twice, or out of order");
        previous = order;
    }
    fuzz::check(placed.cells.empty() ? !placed.last.has_value() : placed.last == placed.cells.back().at,
                "the last cell is not the last one written");

    fuzz::FuzzHost host;
    const auto machine = std::make_unique<pc::Machine>(host);
    painter::EditorState st;
    screen::Canvas canvas;
    pc::run_program(*machine, [&] {
        fuzz::fill_screen();
        screen::capture_screen(canvas.chars, canvas.attrs);
        st.cursor_row = start.row;
        st.cursor_col = start.col;
        painter::paste_text(st, canvas, paste);
    });
    for (const painter::PastedCell& c : placed.cells)
        fuzz::check(machine->video().cell(c.at.row, c.at.col).ch == c.ch && canvas.chars[screen::at(c.at.row, c.at.col)] == c.ch,
                    "a cell not written as placed");
    fuzz::check(st.cursor_row >= 1 && st.cursor_row <= screen::kDesignRows && st.cursor_col >= 1 && st.cursor_col <= pc::kCols,
                "the cursor off the design");
    if (placed.last) {
        const screen::Position after = screen::step(*placed.last, screen::Step::right, screen::kDesignGrid);
        fuzz::check(st.cursor_row == after.row && st.cursor_col == after.col, "the cursor not after the last cell");
    } else {
        fuzz::check(st.cursor_row == start.row && st.cursor_col == start.col, "the cursor moved with nothing written");
    }
    return 0;
}
