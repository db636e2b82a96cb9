#include "pc/program_exit.h"

namespace pc {

void exit_program(int status) { throw ProgramExit{status, {}}; }

void fatal(std::string_view message) {
    std::string text = "\nABORT:- ";
    text += message;
    text += '\n';
    throw ProgramExit{255, std::move(text)};
}

}  // namespace pc
