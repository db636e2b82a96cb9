#include "host/terminal_run.h"

#include <signal.h>
#include <unistd.h>

#include <exception>
#include <memory>

#include "host/fd_io.h"
#include "host/stream_host.h"
#include "host/terminal_host.h"
#include "pc/machine.h"
#include "pc/run.h"

namespace host {

int run_main(const std::function<void()>& program) {
    // A closed pipe or a file-size limit must give the program a write error it can
    // report, not end it.
    signal(SIGPIPE, SIG_IGN);
    signal(SIGXFSZ, SIG_IGN);

    pc::Outcome outcome;
    try {
        std::unique_ptr<TerminalHost> terminal;
        if (isatty(STDOUT_FILENO) != 0) terminal = TerminalHost::open();
        if (terminal) {
            pc::Machine machine(*terminal);
            outcome = pc::run_program(machine, program);
            terminal->present(machine);
        } else {
            StreamHost stream;
            pc::Machine machine(stream);
            outcome = pc::run_program(machine, program);
        }
    } catch (const std::exception& e) {
        // The terminal is restored by now; say what went wrong on it.
        outcome = pc::Outcome{255, std::string("\nABORT:- ") + e.what() + "\n", false};
    }
    write_all(STDERR_FILENO, outcome.stderr_text);
    return outcome.status;
}

}  // namespace host
