#include "fuzz/support/fuzz_host.h"

#include <cstdio>
#include <cstdlib>

namespace fuzz {

void FuzzHost::wait_for_keys(pc::Machine& machine, std::deque<std::uint8_t>& queue) {
    if (keys_left() == 0 && when_keys_run_out) when_keys_run_out(*this, machine);
    ScriptedHost::wait_for_keys(machine, queue);
}

void fail(const char* what) {
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

}  // namespace fuzz
