// Running one program on a machine: installs the machine as the current one and turns
// every way the program can end into an exit status.
#pragma once

#include <functional>
#include <string>

namespace pc {

class Machine;

struct Outcome {
    int status = 0;
    std::string stderr_text;   // what the program leaves for the standard error output
    bool input_ran_out = false;  // it waited for a key that never came
};

Outcome run_program(Machine& machine, const std::function<void()>& program);

}  // namespace pc
