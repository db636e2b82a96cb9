// Running a command as a child process, for the hosts: the emulated PC only asks for a
// command to be run (HostPort::run_command); making the process is the host's part.
#pragma once

#include <string>

namespace host {

// Forks, runs `interpreter -c line` with the default disposition of every signal the
// program handles (host/handled_signals.h) while the caller ignores SIGINT and SIGQUIT
// (as system(3) does), and waits. Returns the exit status (128 + the signal for a
// command ended by one), or -1 when it could not be started.
int spawn_and_wait(const std::string& interpreter, const std::string& line);

}  // namespace host
