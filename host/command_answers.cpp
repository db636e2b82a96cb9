/*
 * Writes a program's answers to its command line and hands back the exit status, or nullopt when
 * there is nothing to answer.
 */
#include "host/command_answers.h"

#include <unistd.h>

#include <string>

#include "host/fd_io.h"

namespace host {

std::optional<int> answer_asked(const ProgramText& program, pc::CommandLine::Asked asked) {
    switch (asked) {
    case pc::CommandLine::Asked::nothing: return std::nullopt;
    case pc::CommandLine::Asked::help: write_all(STDOUT_FILENO, std::string(program.usage) + std::string(program.help)); break;
    // TP_VERSION must be a string literal, since the compiler joins it to its neighbours.
    case pc::CommandLine::Asked::version: write_all(STDOUT_FILENO, std::string(program.name) + " " TP_VERSION "\n"); break;
    }
    return 0;
}

int answer_usage_error(const ProgramText& program, std::string_view message) {
    write_all(STDERR_FILENO, std::string(program.name) + ": " + std::string(message) + "\n" + std::string(program.usage));
    return 2;
}

}  // namespace host
