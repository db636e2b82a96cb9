// What the emulated PC needs from whatever shows it: a real terminal, a plain byte
// stream, or a test script. The PC calls these; it never talks to a terminal itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace pc {

class Machine;

// A line taken from the standard input when that is not the console.
struct StdinLine {
    std::string text;   // without the line feed
    bool complete = false;  // false: the input ended before a line feed
};

class HostPort {
public:
    virtual ~HostPort() = default;

    // The program is about to wait for a key: bring the screen up to date.
    virtual void present(const Machine& machine) = 0;

    // Blocks until at least one DOS key byte can be appended to the queue, or a mouse
    // event to the machine's mouse. Throws when no key will ever come (the end of a
    // script or of the input).
    virtual void wait_for_keys(Machine& machine, std::deque<std::uint8_t>& queue) = 0;

    // The console driver met a BEL.
    virtual void bell() = 0;

    // Every byte the program wrote to its standard output, after the console driver
    // took it. A host whose standard output is not a terminal passes them on as they are.
    virtual void stdout_written(std::span<const std::uint8_t> bytes) { (void)bytes; }

    // True when the standard input is the console keyboard; otherwise lines come from
    // read_stdin_line and are not echoed.
    virtual bool stdin_is_console() const { return true; }

    // Next whole line of a redirected standard input; nullopt at the end of the input.
    virtual std::optional<StdinLine> read_stdin_line() { return std::nullopt; }

    // Text copied by the program for the clipboard of whatever shows the PC: rows of
    // code page 437 bytes, top to bottom. A host that has no clipboard drops it.
    virtual void copy_to_clipboard(const std::vector<std::string>& rows) { (void)rows; }

    // Runs `interpreter -c line` with the terminal handed over to it and waits for its
    // end. The terminal stays with the command's output until the next key is read.
    // Returns the command's exit status, or -1 when it could not be started.
    virtual int run_command(Machine& machine, const std::string& interpreter, const std::string& line) = 0;
};

}  // namespace pc

namespace pc {

// Thrown by a host when no key will ever come again.
struct InputExhausted {};

}  // namespace pc
