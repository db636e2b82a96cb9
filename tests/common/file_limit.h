// Runs a program in a forked child whose files may not grow beyond a limit (a full
// disk, as the program meets it), so the limit never reaches the other tests.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "pc/run.h"

namespace testsupport {

struct ChildOutcome {
    bool exited = false;  // the child ended normally (not by a signal)
    int status = -1;      // the program's exit status
    std::string stderr_text;
};

ChildOutcome run_with_file_limit(std::size_t max_bytes, const std::function<pc::Outcome()>& program);

}  // namespace testsupport
