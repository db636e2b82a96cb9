#include "host/scripted_host.h"

#include "host/process.h"

namespace host {

ScriptedHost& ScriptedHost::type(std::string_view bytes) {
    for (char c : bytes) keys_.push_back(static_cast<std::uint8_t>(c));
    return *this;
}

ScriptedHost& ScriptedHost::key(std::uint8_t byte) {
    keys_.push_back(byte);
    return *this;
}

ScriptedHost& ScriptedHost::ext(std::uint8_t scan) {
    keys_.push_back(0);
    keys_.push_back(scan);
    return *this;
}

void ScriptedHost::set_stdin(std::string_view bytes) { stdin_ = std::string(bytes); }

void ScriptedHost::present(const pc::Machine&) { ++presents; }

void ScriptedHost::wait_for_keys(pc::Machine&, std::deque<std::uint8_t>& queue) {
    if (keys_.empty()) throw pc::InputExhausted{};
    // One key at a time, as a person types: an extended key is its two bytes.
    const std::uint8_t first = keys_.front();
    keys_.pop_front();
    queue.push_back(first);
    if (first == 0 && !keys_.empty()) {
        queue.push_back(keys_.front());
        keys_.pop_front();
    }
}

void ScriptedHost::stdout_written(std::span<const std::uint8_t> bytes) {
    transcript.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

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
    commands.push_back(interpreter + " -c " + line);
    return run_commands ? spawn_and_wait(interpreter, line) : 0;
}

}  // namespace host
