// Ending a program. exit-like calls unwind to main as an exception, so the host can
// restore the terminal before the fatal message is printed, and tests can run a whole
// program in-process.
#pragma once

#include <string>
#include <string_view>

namespace pc {

struct ProgramExit {
    int status = 0;
    std::string stderr_text;  // written to the standard error output after the host is restored
};

[[noreturn]] void exit_program(int status);

// The fatal-error convention: a new line, "ABORT:- ", the message and a new line on the
// standard error output, exit status 255. The message carries its own leading new line
// where the caller's text has one.
inline constexpr int kFatalStatus = 255;
std::string fatal_text(std::string_view message);
[[noreturn]] void fatal(std::string_view message);

// A file that cannot be read: "\nERROR READING <FILE> ".
[[noreturn]] void fatal_reading(std::string_view file);

}  // namespace pc
