// The painter's editing state, kept for the whole run and passed by reference to
// every command.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "painter/clipboard.h"
#include "painter/fields.h"
#include "painter/undo_history.h"
#include "screen/canvas.h"
#include "screenfiles/write_design.h"

namespace painter {

// Line-drawing modes; 9 is not used.
namespace graph {
inline constexpr std::int16_t kSingle = 0;
inline constexpr std::int16_t kDouble = 1;
inline constexpr std::int16_t kBold = 2;
inline constexpr std::int16_t kSolid = 3;
inline constexpr std::int16_t kShadeLight = 4;
inline constexpr std::int16_t kShadeMedium = 5;
inline constexpr std::int16_t kShadeHeavy = 6;
inline constexpr std::int16_t kArrows = 7;
inline constexpr std::int16_t kPointer = 8;
inline constexpr std::int16_t kOff = 10;
}  // namespace graph

// Drawing directions.
namespace dir {
inline constexpr std::int16_t kLeft = 0;
inline constexpr std::int16_t kRight = 1;
inline constexpr std::int16_t kUp = 2;
inline constexpr std::int16_t kDown = 3;
inline constexpr std::int16_t kNone = 4;
}  // namespace dir

// What row 25 shows in the key loop.
enum class Row25 : std::uint8_t {
    status,   // the status line, and in column 80 the mark of unsaved changes
    message,  // a message, until the next redraw pass
    word,     // a word on what the last key did, until the next key
};

struct EditorState {
    std::int16_t cursor_row = 1;
    std::int16_t cursor_col = 1;
    std::uint8_t attribute = 0x07;  // the current Attribute
    std::uint8_t colour_on = 0;
    std::int16_t graph_mode = graph::kOff;
    std::int16_t previous_graph_mode = graph::kOff;
    std::int16_t direction = dir::kNone;
    screen::Region region;
    std::uint8_t border = 7;
    std::int16_t reload = 1;
    screen::CellMask dimmed{};  // cells that show the dimming of the last redraw pass, not their own colour
    UndoHistory history;
    Clipboard clipboard;  // what the block menu copied last; never undone
    std::string design_name;  // as given at the start, or as WRITE named it since
    std::vector<screenfiles::WriteChoice> last_write;  // what the last WRITE chose, for Alt-W
    Row25 row25 = Row25::status;
    bool unsaved_shown = false;     // column 80 of the status line shows the mark
    std::uint8_t status_end = ' ';  // what the status line itself has in column 80
    screenfiles::DesignFields fields;  // the properties of the design's fields; undone with the Canvas
    FieldMoves field_moves;             // what the key being handled did to them
    FieldLabel field_label;             // of the field under the cursor, as the status line shows it
};

// The design name buffer holds 69 characters and a terminator.
inline constexpr std::size_t kMaxDesignName = 69;

}  // namespace painter
