// screendemo on a pseudo-terminal, with what the tests read from it: the line that
// shows the DOS bytes of the last key, the glyph and attribute tables.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "pty_terminal.h"

namespace e2e {

inline constexpr int kKeyRow = 21;

struct Origin {
    int top = 0, left = 0;  // where screen row 1, column 1 is, less one
};

inline Origin centred(int rows, int cols) { return Origin{(rows - 25) / 2, (cols - 80) / 2}; }

class DemoTerminal {
public:
    explicit DemoTerminal(std::vector<std::string> env = {}, int rows = 25, int cols = 80,
                          std::vector<std::string> argv = {SCREENDEMO})
        : origin_(centred(rows, cols)) {
        env.push_back("LANG=C.UTF-8");
        term_ = std::make_unique<tp::PtyTerminal>(tp::PtyOptions{std::move(argv), std::move(env), "", rows, cols});
    }

    tp::PtyTerminal& term() { return *term_; }
    const tp::VtermScreen& screen() const { return term_->screen(); }
    Origin origin() const { return origin_; }
    void set_origin(Origin o) { origin_ = o; }

    // Screen cell (1-based) of the emulated PC, wherever the terminal shows it.
    tp::CellView cell(int row, int col) const { return screen().cell(origin_.top + row, origin_.left + col); }
    std::string row_text(int row) const {
        std::string s = screen().row_text(origin_.top + row);
        return s.substr(std::min(s.size(), static_cast<std::size_t>(origin_.left)));
    }
    std::string key_line() const { return row_text(kKeyRow); }

    bool wait_for_demo() {
        return term_->wait_until([&] { return key_line().find("Key bytes:") != std::string::npos; });
    }

    // Sends the bytes of one key and returns the line that shows its DOS bytes. A key
    // of known bytes goes first, so that a key with the same bytes as the one before
    // still shows as a change.
    std::string key_bytes(const std::string& sequence) {
        term_->send("z");
        if (!term_->wait_until([&] { return key_line() == " Key bytes: 122"; })) return "(no answer to z)";
        term_->send(sequence);
        if (!term_->wait_until([&] { return key_line() != " Key bytes: 122"; })) return "(no answer)";
        return key_line();
    }

private:
    std::unique_ptr<tp::PtyTerminal> term_;
    Origin origin_;
};

}  // namespace e2e
