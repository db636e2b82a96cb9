// The properties of the field under the cursor, on the painter's screen FIELDPROP (a
// menu screen whose "@" fields show the values): its name, kind, picture, minimum,
// maximum, decimals, choices, required, hidden and help, each chosen or typed, then
// kept by its line, which checks them first, or left as they were by Esc or its line.
// Alt-F and the main menu's line 14.
#pragma once

#include <string>
#include <vector>

#include "painter/editor_state.h"
#include "screen/canvas.h"
#include "screenfiles/field_props.h"
#include "screenfiles/field_runs.h"

namespace painter {

// The lines of the FIELDPROP screen, in their order.
enum class PropLine {
    name = 1,
    kind,
    picture,
    minimum,
    maximum,
    decimals,
    choices,
    required,
    hidden,
    help,
    keep,
    leave,
};

// The screen, and the properties it keeps become the field's. False, after the bell
// and a word on row 25 (which stays until the next redraw pass), when the cursor is on
// no field.
bool field_properties(EditorState& st, const screen::Canvas& canvas);

// What the screen's fields show: the field's place, then each line's value, code page 437.
std::vector<std::string> shown_values(const screenfiles::FieldProps& props, const screenfiles::FieldRun& run);

// What is wrong with properties about to be kept for the field on `run`: their own
// problems, and a name another field of the design has.
std::vector<std::string> keep_problems(const screenfiles::FieldProps& props, const screenfiles::FieldRun& run,
                                       const screenfiles::DesignFields& fields);

// The properties as they are kept: those the kind does not use left out.
screenfiles::FieldProps used_by_kind(screenfiles::FieldProps props);

}  // namespace painter
