// The design kept ready for an end its user did not ask for: a closed terminal, a
// kill, a fatal error. After every key the rows of the Canvas it changed and the
// border colour are copied into storage that a signal handler may read. The end
// compares them with the design as its files last took it in (loaded, read again, or
// written by WRITE as NAME.vrm or NAME.scr); when they differ it writes NAME.save.vrm
// beside the design (pc/rescue_copy.h): the screen image WRITE makes, of the whole
// design (columns 1..80, rows 1..24) in the border colour of the moment, so that
// `painter NAME.save` opens it, and, when its fields have properties, NAME.save.fields
// beside it. Undo and the design's own files are never touched.
#pragma once

#include <string>

#include "painter/editor_state.h"
#include "pc/row_set.h"
#include "screen/canvas.h"

namespace painter {

// At the painter's start: the copy named after the design, nothing unsaved.
void start_rescue(const std::string& design_name);

// The design has a new name (WRITE): the copy follows it.
void rescue_name(const std::string& design_name);

// The design as it stands is what its files hold: its cells and border, or the
// properties of its fields.
void rescue_taken_in(const EditorState& st, const screen::Canvas& canvas);
void rescue_fields_taken_in(const EditorState& st);

// After a key: the rows of the Canvas it changed (others may be given too), the
// border colour and the properties of the fields.
void keep_rescue(const EditorState& st, const screen::Canvas& canvas, pc::RowSet rows);

// The user quit: the end writes nothing.
void end_rescue();

// Whether an end would write the copy now: the design has changes that its files
// have not taken in. Costs next to nothing, so that every key may ask.
bool rescue_due();
// The same, found by comparing the whole design: what test builds check it against.
bool rescue_due_read_whole();

}  // namespace painter
