// The form runner: shows NAME.scr, draws the fields of NAME.dfd, reads one answer per
// field from the standard input and writes the answers to NAME.dat. With NAME.fields
// beside the design every answer is checked against its field's properties first.
#pragma once

#include <string>
#include <vector>

namespace formrun {

// words: the command line after the program name; the first is the base name (none
// gives an empty one). Returns after a complete run; fatal errors unwind as
// pc::ProgramExit with status 255.
void formrun(const std::vector<std::string>& words);

}  // namespace formrun
