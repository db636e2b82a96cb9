// The host on a real terminal, through ncursesw: terminfo, the terminal modes and the
// key decoding come from ncurses; every byte of the picture comes from our own
// FrameWriter, one write per frame. Past its set-up ncurses draws nothing: keys are
// read through a pad, which ncurses never refreshes.
#pragma once

#include <cstdio>
#include <cwchar>
#include <optional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/console_echo.h"
#include "host/fd_io.h"
#include "host/frame_writer.h"
#include "host/tty_guard.h"
#include "pc/host_port.h"

struct screen;
struct _win_st;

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
    bool screen_fits() const;  // the terminal shows the 80 x 25 screen, not the notice
    bool keyboard_gone() const;
    enum class Wait { kReadable, kRepaint, kInterrupted };
    Wait wait_readable() const;
    bool needs_repaint() const;
    bool take_mouse_report(pc::Machine& machine, int key_code);
    std::optional<wint_t> report_char();
    bool take_paste(pc::Machine& machine, int key_code);
    std::string read_paste(pc::Machine& machine, std::string_view first);

    int out_fd_ = 1;
    int key_fd_ = -1;
    FILE* key_file_ = nullptr;  // ours when the keys come from /dev/tty
    bool stdin_is_console_ = true;
    std::unique_ptr<FdReader> stdin_lines_;
    std::unique_ptr<TtyGuard> guard_;
    screen* screen_ = nullptr;
    _win_st* keys_ = nullptr;
    std::unique_ptr<FrameWriter> writer_;
    bool pending_bell_ = false;
    int shown_rows_ = 0, shown_cols_ = 0;  // the terminal's size at the last frame
    bool handed_over_ = false;  // a command's output is on the terminal until the next key
    std::string clear_;         // clears the normal screen for a command
    // The key codes that ncurses gives for the start of a mouse report: SGR, and the old
    // encoding of three bytes (ESC [ M) that terminals without SGR send; 0 for none.
    int sgr_mouse_key_ = 0;
    int old_mouse_key_ = 0;
    // The key codes ncurses gives for the start and the end of a paste; 0 for none.
    int paste_start_key_ = 0;
    int paste_end_key_ = 0;
    bool clipboard_ = false;  // the terminal takes OSC 52
    std::string clipboard_sequence_;  // goes out with the next frame
    ConsoleEcho echo_;
};

}  // namespace host
