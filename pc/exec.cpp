/*
 * Looks up COMSPEC at each call and drops the command's exit status, so true means just that the
 * host was asked.
 */
#include "pc/exec.h"

#include <cstdlib>
#include <string>

#include "pc/machine.h"

namespace pc {

bool run_through_comspec(Machine& machine, std::string_view line) {
    const char* comspec = std::getenv("COMSPEC");
    if (comspec == nullptr || *comspec == '\0') return false;
    machine.host().run_command(machine, comspec, std::string(line));
    return true;
}

}  // namespace pc
