// The input side of the real terminal: keys as ncurses decodes them (read through a pad,
// which ncurses never refreshes), the mouse's reports and the marked pastes. A paste is
// read straight from the terminal, and whatever came right behind it in the same read
// waits in a queue of our own, decoded as ncurses would (host/key_sequences.h) and
// drained before ncurses is read again: nothing is ever put back into ncurses, whose
// room for that is small.
#pragma once

#include <cstdint>
#include <cwchar>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "host/key_map.h"
#include "host/key_sequences.h"
#include "pc/paste.h"

struct _win_st;

namespace host {

// A mouse report whole, prefix to final letter, in the SGR encoding; empty for one in
// the old encoding of three bytes, which is read and dropped.
struct MouseReport {
    std::string sgr;
};

// One thing the terminal sent: a key (KEY_RESIZE among them), a mouse report or a paste.
using TerminalEvent = std::variant<KeyEvent, MouseReport, pc::Paste>;

class TerminalInput {
public:
    // After ncurses's set-up, on the descriptor ncurses reads. With `mouse`, reports in
    // the SGR encoding (and, where kmous is the old ESC [ M, in that one) are taken
    // whole; with `paste`, the terminal's paste markers are.
    TerminalInput(int fd, bool mouse, std::string_view kmous, bool paste);
    ~TerminalInput();
    TerminalInput(const TerminalInput&) = delete;
    TerminalInput& operator=(const TerminalInput&) = delete;

    int fd() const { return fd_; }

    // The next event, without waiting for one to begin; nullopt when none is there.
    std::optional<TerminalEvent> next();

    // The terminal has hung up or the descriptor is gone.
    bool gone() const;

private:
    // A byte (0..255) or a key code, as wgetch gives them: what waits in our own queue
    // first, then what ncurses reads; nullopt when nothing comes within wait_ms.
    std::optional<int> unit(int wait_ms);
    std::optional<int> queued_unit();
    std::optional<int> ncurses_unit(int wait_ms);
    // Appends what the terminal sends within wait_ms to the queue; false when nothing came.
    bool top_up(int wait_ms);
    std::optional<KeyEvent> character(int first_byte);
    MouseReport mouse_report(bool sgr);
    std::optional<int> report_unit();
    pc::Paste read_paste();

    int fd_;
    _win_st* keys_ = nullptr;
    int escape_delay_ms_;
    // The key codes that ncurses gives for the start of a mouse report (SGR, and the old
    // encoding of three bytes that terminals without SGR send) and for the start and the
    // end of a paste; 0 for none.
    int sgr_mouse_key_ = 0;
    int old_mouse_key_ = 0;
    int paste_start_key_ = 0;
    int paste_end_key_ = 0;
    std::string queued_;      // bytes read by us, not yet taken
    std::size_t queued_at_ = 0;
    std::vector<KeySequence> sequences_;  // ncurses's, once the queue needs them
    std::optional<int> held_;  // read while something else was being read: the next unit
    std::mbstate_t shift_{};
};

}  // namespace host
