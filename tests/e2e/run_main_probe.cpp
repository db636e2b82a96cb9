// A program whose body fails with an exception once the host has the terminal: what
// run_main does with an end that no program path expects.
#include <stdexcept>

#include "host/terminal_run.h"

int main() {
    return host::run_main([] { throw std::runtime_error("the probe's own failure"); });
}
