// The host when the standard output is not a terminal: no screen at all. What the
// program writes to its standard output goes out unchanged (escape sequences and code
// page 437 bytes, as DOS wrote them to a redirected output); keys are the bytes of the
// standard input as they come, and its end is the end of the keys.
#pragma once

#include "host/fd_io.h"
#include "pc/host_port.h"

namespace host {

class StreamHost : public pc::HostPort {
public:
    explicit StreamHost(int in_fd = 0, int out_fd = 1);

    void present(const pc::Machine&) override {}
    void wait_for_keys(pc::Machine& machine, std::deque<std::uint8_t>& queue) override;
    void bell() override {}  // the BEL byte itself went out with the output
    void stdout_written(std::span<const std::uint8_t> bytes) override;
    bool stdin_is_console() const override { return in_is_terminal_; }
    std::optional<pc::StdinLine> read_stdin_line() override { return input_.read_line(); }
    int run_command(pc::Machine& machine, const std::string& interpreter, const std::string& line) override;

private:
    FdReader input_;
    int out_fd_;
    bool in_is_terminal_;
};

}  // namespace host
