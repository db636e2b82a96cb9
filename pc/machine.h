// The emulated PC: video adapter, console driver, keyboard, and the host that shows
// it. One instance is current at a time; the screen operations reach it through
// machine(), as the programs would reach the hardware.
#pragma once

#include <cstdint>
#include <deque>
#include <span>
#include <string_view>

#include "pc/console.h"
#include "pc/host_port.h"
#include "pc/keyboard.h"
#include "pc/mouse.h"
#include "pc/paste.h"
#include "pc/video.h"

namespace pc {

class Machine {
public:
    explicit Machine(HostPort& host);
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;

    Video& video() { return video_; }
    const Video& video() const { return video_; }
    Console& console() { return console_; }
    Keyboard& keyboard() { return keyboard_; }
    Mouse& mouse() { return mouse_; }
    std::deque<Paste>& pastes() { return pastes_; }
    HostPort& host() { return host_; }

    // The program's standard output: through the console driver, then to the host.
    void write_stdout(std::span<const std::uint8_t> bytes);
    void write_stdout(std::string_view bytes);
    // As write_stdout, up to the first byte that would scroll the screen
    // (Console::write_until_scroll); only what the console took reaches the host.
    // False when it stopped there.
    bool write_stdout_until_scroll(std::string_view bytes);

    // Output that belongs to the console device itself (the echo of line input): it is
    // drawn but never reaches a redirected standard output.
    void write_console_only(std::string_view bytes) { console_.write(bytes); }

    // A redirected standard input that has ended stays ended (a 1Ah may end it early).
    bool stdin_at_end() const { return stdin_at_end_; }
    void set_stdin_at_end() { stdin_at_end_ = true; }

private:
    HostPort& host_;
    Video video_;
    Console console_;
    Keyboard keyboard_;
    Mouse mouse_;
    std::deque<Paste> pastes_;
    bool stdin_at_end_ = false;
};

// The current machine; installing one is the job of main or of a test.
Machine& machine();

class MachineScope {
public:
    explicit MachineScope(Machine& m);
    ~MachineScope();
    MachineScope(const MachineScope&) = delete;
    MachineScope& operator=(const MachineScope&) = delete;

private:
    Machine* previous_;
};

}  // namespace pc
