/*
 * Plays a prepared script of keys, mouse events and pastes to the machine in place of a person,
 * and records what comes back. The building calls append to the script and return the host, so
 * they can be chained. Each wait_for_keys takes one step from the front and hands it, by its type,
 * to the key queue, the mouse or the pastes.
 */
#include "host/scripted_host.h"

#include "host/process.h"
#include "pc/machine.h"

namespace host {

ScriptedHost& ScriptedHost::type(std::string_view bytes) {
    for (char c : bytes) script_.push_back(static_cast<std::uint8_t>(c));
    return *this;
}

ScriptedHost& ScriptedHost::key(std::uint8_t byte) {
    script_.push_back(byte);
    return *this;
}

// Stored as two entries, the 0 first; wait_for_keys joins them again.
ScriptedHost& ScriptedHost::ext(std::uint8_t scan) {
    script_.push_back(std::uint8_t{0});
    script_.push_back(scan);
    return *this;
}

ScriptedHost& ScriptedHost::mouse(pc::MouseEvent event) {
    script_.push_back(event);
    return *this;
}

namespace {
pc::MouseEvent event(pc::MouseAction action, pc::MouseButton button, int row, int col) {
    return {action, button, static_cast<std::int16_t>(row), static_cast<std::int16_t>(col)};
}
}  // namespace

ScriptedHost& ScriptedHost::press(int row, int col, pc::MouseButton button) {
    return mouse(event(pc::MouseAction::press, button, row, col));
}

ScriptedHost& ScriptedHost::release(int row, int col, pc::MouseButton button) {
    return mouse(event(pc::MouseAction::release, button, row, col));
}

ScriptedHost& ScriptedHost::drag(int row, int col) {
    return mouse(event(pc::MouseAction::drag, pc::MouseButton::left, row, col));
}

// Two steps in the script, so the program must wait twice to receive the whole click.
ScriptedHost& ScriptedHost::click(int row, int col, pc::MouseButton button) {
    return press(row, col, button).release(row, col, button);
}

ScriptedHost& ScriptedHost::paste(pc::Paste p) {
    script_.push_back(std::move(p));
    return *this;
}

void ScriptedHost::set_stdin(std::string_view bytes) { stdin_ = std::string(bytes); }

void ScriptedHost::present(const pc::Machine&) { ++presents; }

void ScriptedHost::wait_for_keys(pc::Machine& machine, std::deque<std::uint8_t>& queue) {
    // A program that waits for more than was scripted is stopped by this exception, as no further
    // input can come.
    if (script_.empty()) throw pc::InputExhausted{};
    // Moved out before pop_front, which destroys the entry.
    auto next = std::move(script_.front());
    script_.pop_front();
    if (const auto* e = std::get_if<pc::MouseEvent>(&next)) {
        machine.mouse().push(*e);
        return;
    }
    if (auto* p = std::get_if<pc::Paste>(&next)) {
        machine.pastes().push_back(std::move(*p));
        return;
    }
    // One key at a time, as a person types: an extended key is its two bytes.
    const std::uint8_t first = std::get<std::uint8_t>(next);
    queue.push_back(first);
    // A 0 takes the byte after it along, so 0 and 48h reach the queue in one call. A mouse event
    // or a paste after the 0 stays in the script for the next wait.
    if (first == 0 && !script_.empty()) {
        if (const auto* scan = std::get_if<std::uint8_t>(&script_.front())) {
            queue.push_back(*scan);
            script_.pop_front();
        }
    }
}

void ScriptedHost::stdout_written(std::span<const std::uint8_t> bytes) {
    transcript.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// From "a", a newline and "b" come first a, marked complete, then b, not complete, then nullopt. A
// newline at the very end adds no empty line, and input that was not set reads as ended.
std::optional<pc::StdinLine> ScriptedHost::read_stdin_line() {
    if (!stdin_ || stdin_->empty()) return std::nullopt;
    const auto nl = stdin_->find('\n');
    pc::StdinLine line;
    if (nl == std::string::npos) {
        line.text = *stdin_;
        stdin_->clear();
    } else {
        line.text = stdin_->substr(0, nl);
        line.complete = true;
        stdin_->erase(0, nl + 1);
    }
    return line;
}

int ScriptedHost::run_command(pc::Machine&, const std::string& interpreter, const std::string& line) {
    // Recorded whether or not it is run; a command that is not run reports success, 0.
    commands.push_back(interpreter + " -c " + line);
    return run_commands ? spawn_and_wait(interpreter, line) : 0;
}

}  // namespace host
