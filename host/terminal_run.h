// The entry of every program's main: picks the host for this process (the real
// terminal when the standard output is one, else a plain byte stream), builds the
// machine, runs the program on it, restores the terminal on every way out, then
// writes what the program left for the standard error output.
#pragma once

#include <functional>

namespace host {

// Returns the program's exit status.
int run_main(const std::function<void()>& program);

}  // namespace host
