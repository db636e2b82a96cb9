// Pasting into the design: the painter's clipboard (Alt-V, a middle click) and text
// pasted from the terminal.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "painter/editor_state.h"
#include "pc/paste.h"
#include "screen/canvas.h"
#include "screen/cursor_step.h"

namespace painter {

struct PastedCell {
    screen::Position at;
    std::uint8_t ch = 0;
};

// Where the text of a paste goes with its first line at `start`: each line on the next
// row, from the start's column; a tab on to the next column numbered 8k+1; what falls
// beyond column 80 or row 24 dropped. `last` is the last cell written, if any.
struct PlacedPaste {
    std::vector<PastedCell> cells;
    std::optional<screen::Position> last;
};
PlacedPaste place_paste(const pc::Paste& paste, screen::Position start);

// A paste from the terminal at the cursor, overwriting, each cell coloured as typing
// colours it; the cursor then stands after the last character written, as after typing it.
void paste_text(EditorState& st, screen::Canvas& canvas, const pc::Paste& paste);

// The clipboard's cells, characters and Attributes, with its top-left cell at `at`; what
// falls beyond column 80 or row 24 is dropped and the cursor stays. The bell when the
// clipboard is empty.
void paste_clipboard(EditorState& st, screen::Canvas& canvas, screen::Position at);

}  // namespace painter
