/*
 * Joins the console driver to the host: standard output is drawn on the emulated screen first and
 * then handed to the host, while a scope object decides which machine machine() returns.
 */
#include "pc/machine.h"

#include <cassert>

namespace pc {

namespace {
Machine* g_current = nullptr;
}

// The bell callback keeps this, which stays valid because a Machine cannot be copied or moved.
Machine::Machine(HostPort& host)
    : host_(host), console_(video_, [this] { host_.bell(); }), keyboard_(*this) {}

void Machine::write_stdout(std::span<const std::uint8_t> bytes) {
    console_.write(bytes);
    host_.stdout_written(bytes);
}

void Machine::write_stdout(std::string_view bytes) {
    write_stdout(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

bool Machine::write_stdout_until_scroll(std::string_view bytes) {
    const Console::Taken taken = console_.write_until_scroll(bytes);
    host_.stdout_written(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()), taken.bytes));
    return !taken.stopped;
}

Machine& machine() {
    assert(g_current && "no machine installed");
    return *g_current;
}

// Scopes nest: each remembers the machine before it, so they must end in reverse order.
MachineScope::MachineScope(Machine& m) : previous_(g_current) { g_current = &m; }
MachineScope::~MachineScope() { g_current = previous_; }

}  // namespace pc
