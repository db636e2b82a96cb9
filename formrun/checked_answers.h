// The answers of a form whose fields have properties (NAME.fields): each checked when
// Enter ends it, a refused one named on row 25 and asked again, an accepted one shown
// in its field as its value; a field's help on row 25 while the cursor is in it.
#pragma once

#include <vector>

#include "formrun/field_list.h"
#include "screenfiles/field_props.h"

namespace pc {
class DosFile;
}

namespace formrun {

// The field as it stands before an answer: its picture's literals, blanks elsewhere.
std::string empty_bar(const FieldDef& field, const screenfiles::FieldProps& props);

// props: one for each field. Writes each accepted value, one per line, to data. When
// the input ends, an answer typed before its end is written without a line end if it
// is accepted, and nothing if it is refused; every later field takes nothing. False
// after Ctrl-C at the console, the answers so far written.
bool fill_in_checked(const std::vector<FieldDef>& fields, const std::vector<screenfiles::FieldProps>& props,
                     pc::DosFile& data);

}  // namespace formrun
