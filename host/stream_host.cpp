#include "host/stream_host.h"

#include <unistd.h>

#include "host/process.h"

namespace host {

StreamHost::StreamHost(int in_fd, int out_fd) : input_(in_fd), out_fd_(out_fd), in_is_terminal_(isatty(in_fd) != 0) {}

void StreamHost::wait_for_keys(pc::Machine&, std::deque<std::uint8_t>& queue) {
    const auto b = input_.read_byte();
    if (!b) throw pc::InputExhausted{};
    queue.push_back(*b);
}

void StreamHost::stdout_written(std::span<const std::uint8_t> bytes) {
    // A write error (a closed pipe, a full disk) loses output, as it did on DOS.
    write_all(out_fd_, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

int StreamHost::run_command(pc::Machine&, const std::string& interpreter, const std::string& line) {
    return spawn_and_wait(interpreter, line);
}

}  // namespace host
