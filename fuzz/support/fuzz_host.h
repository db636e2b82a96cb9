// The scripted host of the tests, with a say in what happens once the fuzzer's keys
// have run out: a target can type on from what the screen shows, to check that a
// way out of a loop is always there.
#pragma once

#include <functional>

#include "host/scripted_host.h"

namespace fuzz {

class FuzzHost : public host::ScriptedHost {
public:
    // Called before each key read that finds no keys left; what it types comes next.
    // Typing nothing ends the program with pc::InputExhausted.
    std::function<void(FuzzHost& host, const pc::Machine& machine)> when_keys_run_out;

    void wait_for_keys(pc::Machine& machine, std::deque<std::uint8_t>& queue) override;
};

// Prints what went wrong and aborts, which the fuzzer reports with the input.
[[noreturn]] void fail(const char* what);
inline void check(bool ok, const char* what) {
    if (!ok) fail(what);
}

// Fills the screen so that every cell differs from its neighbours: a screen that a menu
// must give back as it found it.
void fill_screen();

}  // namespace fuzz
