// Program execution: a command line run through the interpreter named by COMSPEC.
#pragma once

#include <string>
#include <string_view>

namespace pc {

class Machine;

// Runs `$COMSPEC -c line` with the terminal handed over to it and waits for its end.
// Returns false, and runs nothing, when COMSPEC is not set or empty.
bool run_through_comspec(Machine& machine, std::string_view line);

// The process part, for hosts: forks, runs `interpreter -c line` with the default
// signal dispositions while the caller ignores SIGINT and SIGQUIT (as system(3)
// does), and waits. Returns the exit status, or -1 when it could not be started.
int spawn_and_wait(const std::string& interpreter, const std::string& line);

}  // namespace pc
