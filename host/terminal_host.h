// The host on a real terminal, through ncursesw: terminfo, the terminal modes and the
// key decoding come from ncurses; every byte of the picture comes from our own
// FrameWriter, one write per frame. Past its set-up ncurses draws nothing. What the
// terminal sends is read by host/terminal_input.h.
#pragma once

#include <cstdio>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "host/console_echo.h"
#include "host/fd_io.h"
#include "host/frame_writer.h"
#include "host/terminal_input.h"
#include "host/tty_guard.h"
#include "pc/host_port.h"

struct screen;

namespace host {

class TerminalHost : public pc::HostPort {
public:
    // Takes over the terminal on the standard output; nullptr when ncurses cannot set it
    // up (an unknown terminal type), with nothing changed. With `mouse`, the terminal
    // reports the mouse while the program has it, where it can (host/mouse_report.h);
    // with `paste`, it marks what the user pastes (host/paste_decoder.h).
    static std::unique_ptr<TerminalHost> open(bool mouse = false, bool paste = false);
    ~TerminalHost() override;

    void present(const pc::Machine& machine) override;
    void wait_for_keys(pc::Machine& machine, std::deque<std::uint8_t>& queue) override;
    void bell() override;
    void stdout_written(std::span<const std::uint8_t> bytes) override;
    bool stdin_is_console() const override { return stdin_is_console_; }
    std::optional<pc::StdinLine> read_stdin_line() override;
    int run_command(pc::Machine& machine, const std::string& interpreter, const std::string& line) override;
    void copy_to_clipboard(const std::vector<std::string>& rows) override;

private:
    TerminalHost() = default;
    void take_back(const pc::Machine& machine);
    void terminal_size(int& rows, int& cols) const;
    enum class Wait { kReadable, kRepaint, kInterrupted };
    Wait wait_readable() const;
    bool needs_repaint() const;
    // Takes what the terminal sent: true when the program has something to read.
    bool take(pc::Machine& machine, TerminalEvent& event, std::deque<std::uint8_t>& queue);

    int out_fd_ = 1;
    int key_fd_ = -1;
    FILE* key_file_ = nullptr;  // ours when the keys come from /dev/tty
    bool stdin_is_console_ = true;
    std::unique_ptr<FdReader> stdin_lines_;
    std::unique_ptr<TtyGuard> guard_;
    screen* screen_ = nullptr;
    std::unique_ptr<TerminalInput> input_;
    std::unique_ptr<FrameWriter> writer_;
    bool pending_bell_ = false;
    int shown_rows_ = 0, shown_cols_ = 0;  // the terminal's size at the last frame
    // The last frame showed the 80 x 25 screen, not the notice of a terminal too small:
    // what a key then acts on is in sight.
    bool shown_fits_ = false;
    bool handed_over_ = false;  // a command's output is on the terminal until the next key
    std::string clear_;         // clears the normal screen for a command
    bool clipboard_ = false;  // the terminal takes OSC 52
    std::string clipboard_sequence_;  // goes out with the next frame
    ConsoleEcho echo_;
};

}  // namespace host
