/*
 * Reads one line per call, from the keyboard when the host says the input is the console,
 * otherwise whole from the host. The console path edits and echoes key by key until a key ends the
 * line. The redirected path keeps the end of the input in the machine, so it lasts between calls.
 */
#include "pc/line_input.h"

#include <algorithm>

#include "pc/machine.h"

namespace pc {

namespace {

constexpr std::uint8_t kLineFeed = 10;

bool is_control(std::uint8_t b) { return b < 0x20 || b == 0x7F; }

void echo(Machine& m, std::string_view bytes) { m.write_console_only(bytes); }

LineInput read_console_line(Machine& m, std::size_t max, const LineEcho& how) {
    LineInput in;
    for (bool first = true;; first = false) {
        const Key typed = m.keyboard().read_key();
        if (first && how.first_key) how.first_key();
        if (steps_back(typed)) {
            if (!in.text.empty()) {
                // An unmasked control character took two columns (^A), so two are blanked; under a
                // mask it took one. Looked up before pop_back removes it.
                const bool wide = how.mask == 0 && is_control(static_cast<std::uint8_t>(in.text.back()));
                in.text.pop_back();
                echo(m, wide ? "\b\b  \b\b" : "\b \b");
            }
            continue;
        }
        if (typed.extended) {
            echo(m, "\a");
            continue;
        }
        const std::uint8_t k = typed.code;
        if (k == key::kEnter || k == kLineFeed) {
            echo(m, "\r\n");
            in.complete = true;
            return in;
        }
        // Text typed so far is returned with complete false; no end is recorded, so the next call
        // reads keys again.
        if (k == key::kCtrlZ) return in;
        if (k == key::kCtrlC) {
            echo(m, "^C\r\n");
            in.interrupted = true;
            return in;
        }
        // Tested after the ending and erasing keys, so a full line can still be ended or
        // shortened.
        if (in.text.size() >= max) {
            echo(m, "\a");
            continue;
        }
        in.text += static_cast<char>(k);
        // Control characters echo as ^X, as the DOS console shows them; sent as they
        // are they would move the cursor or start an escape sequence.
        if (how.mask != 0) {
            echo(m, std::string_view(&how.mask, 1));
        } else if (is_control(k)) {
            // Flipping bit 40h gives the letter: 01h becomes A, 7Fh becomes ?.
            const char caret[2] = {'^', static_cast<char>(k ^ 0x40)};
            echo(m, std::string_view(caret, 2));
        } else {
            const char c = static_cast<char>(k);
            echo(m, std::string_view(&c, 1));
        }
    }
}

}  // namespace

LineInput read_line(Machine& m, std::size_t max, const LineEcho& how) {
    if (m.host().stdin_is_console()) return read_console_line(m, max, how);
    LineInput in;
    if (m.stdin_at_end()) return in;
    auto line = m.host().read_stdin_line();
    if (!line) {
        m.set_stdin_at_end();
        return in;
    }
    // "ab", 1Ah, "cd" gives "ab", incomplete, which marks the end below.
    if (const auto z = line->text.find('\x1a'); z != std::string::npos) {
        line->text.resize(z);
        line->complete = false;
    }
    if (!line->complete) m.set_stdin_at_end();
    in.text = line->text.substr(0, std::min(max, line->text.size()));
    in.complete = line->complete;
    return in;
}

}  // namespace pc
