// The properties of the design's fields in the editor: the field under a cell, and how
// the properties follow an edit that moves, copies, lengthens or shortens the runs of
// "@" they belong to. Every key that changes the Canvas passes follow_fields, so that
// the properties always stand on runs of the design as it is.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "screen/canvas.h"
#include "screenfiles/design_fields.h"

namespace painter {

// Cells an edit took elsewhere: those of the rectangle (as it was before the edit)
// moved by rows and columns, or mirrored within it. With `copy` the cells stayed too,
// so what arrives is a copy of them.
struct FieldCarry {
    enum class How : std::uint8_t { shift, mirror_columns, mirror_rows };
    How how = How::shift;
    int top = 1, bottom = 1, left = 1, right = 1;
    int rows = 0, cols = 0;
    bool copy = false;
};

// What the key being handled did to the fields beyond what the runs of "@" show.
struct FieldMoves {
    std::vector<FieldCarry> carries;
    std::vector<screenfiles::FieldEntry> arrived;  // pasted, where they landed
};

// After an edit: each field's properties go to the run its cells went to (a run made
// longer or shorter keeps them); a copy or a paste beside its original gets a new
// name; properties left without a run are kept as gone, and come back when a run of
// their place and length does. Properties just read for the Canvas (each on a run of
// its own) stay as they are.
void follow_fields(screenfiles::DesignFields& fields, const screen::Canvas& canvas, const FieldMoves& moves);

// The name a copy of a field takes: its name without the digits it ends in, cut to
// leave room, then the first number that gives a name no field has (custno: custno1,
// custno2, ...; abcdefghij: abcdefghi1).
std::string copy_name(std::string_view name, const std::function<bool(std::string_view)>& taken);

// The run of "@" that holds the cell, if it holds one.
std::optional<screenfiles::FieldRun> field_at(const screen::Canvas& canvas, int row, int col);

// The properties of the field on that run; nullptr when it has none.
const screenfiles::FieldProps* props_of(const screenfiles::DesignFields& fields, const screenfiles::FieldRun& run);

// The fields with properties that lie wholly inside the rectangle, placed from its top
// left cell (row and column 0 there): what a copy of the block carries.
std::vector<screenfiles::FieldEntry> fields_within(const screenfiles::DesignFields& fields, int top, int bottom,
                                                   int left, int right);

// The field under a cell, as the status line names it.
struct FieldLabel {
    bool on_field = false;
    std::string name;  // none when empty
    screenfiles::FieldKind kind = screenfiles::FieldKind::text;
    friend bool operator==(const FieldLabel&, const FieldLabel&) = default;
};
FieldLabel field_label(const screenfiles::DesignFields& fields, const screen::Canvas& canvas, int row, int col);

// "custno number", or "text" for a field without a name; empty off a field. Made to
// fit `room` columns: the kind shortened ("custno num"), then left out, then the name
// cut.
std::string label_text(const FieldLabel& label, std::size_t room);

// UTF-8 text of code page 437 text (the other way: screenfiles::cp437_glyphs).
std::string utf8_text(std::string_view cp437);

// The first of some problems, cut to leave room on row 25 for how many more there are:
// "SAMPLE.fields ENTRY 3 (...): MIN ABOVE MAX (AND 2 MORE)"; code page 437.
std::string first_and_more(std::span<const std::string> problems);

}  // namespace painter
