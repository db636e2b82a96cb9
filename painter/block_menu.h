// The block menu: what to do with a block marked by Alt-B (the corners picked as for
// colouring a block) or by a left drag while the graphics mode is OFF. Its lines, in
// the order of the BLOCK screen: copy, cut, erase, fill, flip left-right, flip
// top-bottom, colour. Esc at any point leaves the design as it was.
#pragma once

#include "painter/blocks.h"
#include "painter/editor_state.h"
#include "screen/canvas.h"

namespace painter {

// The choices of the BLOCK screen, in the order of its lines.
enum class BlockVerb {
    copy = 1,
    cut,
    erase,
    fill,
    flip_left_right,
    flip_top_bottom,
    colour,
};

// Alt-B: the corners, then the menu and what was chosen there. The caller runs the
// redraw pass afterwards.
void block_key(EditorState& st, screen::Canvas& canvas);

// The menu for the block between two corners already marked (by the mouse), the
// block shown as the corner picking shows it; then what was chosen there. The cursor
// goes to the first corner. The caller runs the redraw pass afterwards.
void block_menu_for(EditorState& st, screen::Canvas& canvas, Corner first, Corner second);

// One verb on the block between the cursor (the first corner) and the second corner.
void run_block_verb(BlockVerb verb, EditorState& st, screen::Canvas& canvas, Corner second);

}  // namespace painter
