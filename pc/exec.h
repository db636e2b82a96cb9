// Program execution: a command line run through the interpreter named by COMSPEC.
#pragma once

#include <string_view>

namespace pc {

class Machine;

// Asks the host to run `$COMSPEC -c line` with the terminal handed over to it, and
// waits for its end. Returns false, and runs nothing, when COMSPEC is not set or empty.
bool run_through_comspec(Machine& machine, std::string_view line);

}  // namespace pc
