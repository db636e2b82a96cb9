/*
 * Ends the program by throwing ProgramExit, so destructors run while the stack unwinds to the
 * catch; the fatal calls share one status and text form.
 */
#include "pc/program_exit.h"

namespace pc {

void exit_program(int status) { throw ProgramExit{status, {}}; }

std::string fatal_text(std::string_view message) {
    std::string text = "\nABORT:- ";
    text += message;
    text += '\n';
    return text;
}

void fatal(std::string_view message) { throw ProgramExit{kFatalStatus, fatal_text(message)}; }

void fatal_reading(std::string_view file) { fatal("\nERROR READING <" + std::string(file) + "> "); }

}  // namespace pc
