// A host for tests: keys, mouse events and pastes from one list, in the order queued; the
// screen read straight from the video buffer, no terminal at all. Running out of keys
// ends the program with InputExhausted.
#pragma once

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "pc/host_port.h"
#include "pc/mouse.h"
#include "pc/paste.h"

namespace host {

class ScriptedHost : public pc::HostPort {
public:
    ScriptedHost() = default;

    // Ordinary key bytes, typed one after another.
    ScriptedHost& type(std::string_view bytes);
    ScriptedHost& key(std::uint8_t byte);
    // An extended key: 0 and the scan code.
    ScriptedHost& ext(std::uint8_t scan);

    // Mouse events, on screen cells.
    ScriptedHost& mouse(pc::MouseEvent event);
    ScriptedHost& press(int row, int col, pc::MouseButton button = pc::MouseButton::left);
    ScriptedHost& release(int row, int col, pc::MouseButton button = pc::MouseButton::left);
    ScriptedHost& drag(int row, int col);  // a move with the left button held
    ScriptedHost& click(int row, int col, pc::MouseButton button = pc::MouseButton::left);  // press and release

    // A paste from the terminal, as the terminal host takes it in.
    ScriptedHost& paste(pc::Paste paste);

    // Makes the standard input a redirected one holding these bytes (lines by LF).
    void set_stdin(std::string_view bytes);

    // What the program did, for the test to inspect.
    int bells = 0;
    int presents = 0;
    std::string transcript;  // every byte written to the standard output
    std::vector<std::string> commands;  // interpreter and line of every command run
    bool run_commands = false;  // really run them (with the interpreter), else only record
    std::vector<std::vector<std::string>> clipboard;  // every copy, its rows of code page 437 bytes

    // Key bytes and mouse events not taken yet.
    std::size_t keys_left() const { return script_.size(); }

    void present(const pc::Machine& machine) override;
    void wait_for_keys(pc::Machine& machine, std::deque<std::uint8_t>& queue) override;
    void bell() override { ++bells; }
    void stdout_written(std::span<const std::uint8_t> bytes) override;
    bool stdin_is_console() const override { return !stdin_.has_value(); }
    std::optional<pc::StdinLine> read_stdin_line() override;
    int run_command(pc::Machine& machine, const std::string& interpreter, const std::string& line) override;
    void copy_to_clipboard(const std::vector<std::string>& rows) override { clipboard.push_back(rows); }

private:
    std::deque<std::variant<std::uint8_t, pc::MouseEvent, pc::Paste>> script_;
    std::optional<std::string> stdin_;
};

}  // namespace host
