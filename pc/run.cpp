/*
 * Runs a program inside a MachineScope and turns a normal return, ProgramExit or InputExhausted
 * into an Outcome; other exceptions pass on to the caller.
 */
#include "pc/run.h"

#include "pc/host_port.h"
#include "pc/machine.h"
#include "pc/program_exit.h"

namespace pc {

Outcome run_program(Machine& machine, const std::function<void()>& program) {
    MachineScope scope(machine);
    try {
        program();
        return Outcome{};
    } catch (const ProgramExit& e) {
        return Outcome{e.status, e.stderr_text, false};
    } catch (const InputExhausted&) {
        return Outcome{kFatalStatus, fatal_text("\nEND OF KEYBOARD INPUT"), true};
    }
}

}  // namespace pc
