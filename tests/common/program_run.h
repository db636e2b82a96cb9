// A built program run as a child process: its standard input given, its standard
// output and standard error collected until it ends.
#pragma once

#include <sys/types.h>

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

// A built program left running, its standard input, output and error pipes, for a
// test that acts on it while it runs (sends it input a piece at a time, signals it).
class RunningProgram {
public:
    explicit RunningProgram(const std::vector<std::string>& argv, const std::function<void()>& before_exec = {});
    ~RunningProgram();  // kills it if it still runs
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    pid_t pid() const { return pid_; }
    int stdout_fd() const { return out_; }
    void send(std::string_view bytes);
    void close_input();
    void kill(int sig);
    // Still running (not ended, not a zombie waiting to be reaped).
    bool running() const;

    struct End {
        int status = -1;  // the exit status, -1 when ended by a signal
        int signal = 0;   // the signal that ended it
        std::string out;
        std::string err;
    };
    // Writes the input (then ends it, if any was given), reads the output to its end
    // and waits for the program.
    End wait(std::string_view input = {});

private:
    pid_t pid_ = -1;
    int in_ = -1, out_ = -1, err_ = -1;
};

}  // namespace testsupport
