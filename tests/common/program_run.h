// A built program run as a child process: its standard input given, its standard
// output and standard error collected until it ends.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

struct ProgramRun {
    int status = -1;  // the exit status; -1 when the program did not exit by itself
    std::string out;
    std::string err;
};

// argv[0] is the program's path. before_exec runs in the child just before the
// program starts (the environment, limits, another user).
ProgramRun run_program(const std::vector<std::string>& argv, std::string_view input = {},
                       const std::function<void()>& before_exec = {});

}  // namespace testsupport
