// The escape-sequence parser of the PC's ANSI console: bytes in, events out. It knows
// the shape of the byte stream, never its meaning; a listener gives the events their
// meaning (the console driver draws them into video memory, the host's echo turns them
// into terminal text). All of its state lives in AnsiParser, so a sequence split
// across two writes reads as if it came in one.
//
// The stream, as the console driver reads it:
//   - BEL, BS, LF and CR act: each is a control event. ESC begins a sequence. Every
//     other byte (the other control bytes, 7Fh and 80h..FFh included) is a character,
//     and characters in a row reach the listener as one text run.
//   - ESC [ begins a control sequence: decimal parameters separated by ';', a private
//     marker ('<', '=', '>' or '?', anywhere in it), quoted strings ("..." inside the
//     parameters, as key reassignment has them) and a final byte 40h..7Eh, which ends
//     it with a CSI event. Intermediate bytes (noted in it) and other bytes are passed
//     over.
//   - ESC followed by any other byte is an escape sequence of its own, unknown to the
//     console: both bytes are dropped. ESC ESC is one ESC.
//   - A control byte (00h..1Fh) inside a sequence breaks it off and is read again as
//     if no sequence had begun; ESC begins a new sequence. Inside a quoted string only
//     a line end breaks it off, so a broken sequence cannot swallow the rest of a file.
//
// A parser for text made on today's terminals (terminal set) reads, beyond that, the
// sequences a terminal skips whole: ESC with intermediate bytes (20h..2Fh) up to its
// final byte (ESC ( B), and the strings OSC, DCS, SOS, PM and APC (ESC ], P, X, ^, _)
// up to BEL or ESC \, with CAN and SUB ending them and a line end breaking them off;
// in a control sequence '"' is then an intermediate byte, not a quote. ESC with one
// other byte reaches a listener that takes escape(b) (ESC 7, ESC 8).
//
// Parameters are bounded: at most kMaxParams are kept and each saturates at kLimit, so
// no input can make a listener loop long or overflow.
#pragma once

#include <algorithm>
#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <span>

#include "pc/control_bytes.h"

namespace pc {

struct CsiSequence {
    static constexpr int kMaxParams = 16;
    static constexpr int kMissing = -1;
    static constexpr int kLimit = 9999;

    // Entries 0..count-1 hold the parameters, kMissing where none was given (ESC[;5H
    // has a missing first one; ESC[H one missing parameter). The entry past the last
    // takes the digits of parameters beyond kMaxParams, which are dropped.
    std::array<int, kMaxParams + 1> params{};
    int count = 0;
    bool private_marker = false;  // '<', '=', '>' or '?' among the parameters
    bool intermediate = false;    // a byte 20h..2Fh before the final byte
    std::uint8_t final_byte = 0;

    int param(int i, int missing) const { return i < count && params[i] != kMissing ? params[i] : missing; }
};

struct AnsiParser {
    enum class State : std::uint8_t { ground, escape, csi, quoted, escape_intermediate, string };
    bool terminal = false;  // the grammar of today's terminals as well (above)
    State state = State::ground;
    int current = 0;  // the parameter being read
    CsiSequence csi;
};

// text: a run of characters, never empty. control: BEL, BS, LF or CR. csi: a complete
// control sequence. A listener may also take quoted(run), the bytes of a quoted string
// (in pieces when it was split across writes).
//
// A listener may refuse an event: text returns how many of the run's characters it
// took, control and csi return false. The parse then stops there and is left in its
// ground state: the characters not taken and a refused control byte are not read; a
// refused sequence is read and dropped (its first bytes may have come in an earlier
// write).
template <typename L>
concept AnsiListener = requires(L& l, std::span<const std::uint8_t> run, std::uint8_t b, const CsiSequence& s) {
    { l.text(run) } -> std::same_as<std::size_t>;
    { l.control(b) } -> std::same_as<bool>;
    { l.csi(s) } -> std::same_as<bool>;
};

namespace ansi {

inline const std::uint8_t* text_end(const std::uint8_t* p, const std::uint8_t* end) {
    while (p != end && !console_driver_acts(*p)) ++p;
    return p;
}

// Digits and separators, as long as they come; the parameter being read stays in a
// register and goes back into the parser at the end.
inline const std::uint8_t* read_parameters(AnsiParser& s, const std::uint8_t* p, const std::uint8_t* end) {
    int current = s.current;
    int v = s.csi.params[current];
    for (; p != end; ++p) {
        const unsigned digit = static_cast<unsigned>(*p) - '0';
        if (digit <= 9) {
            v = std::min(std::max(v, 0) * 10 + static_cast<int>(digit), CsiSequence::kLimit);
        } else if (*p == ';') {
            s.csi.params[current] = v;
            current += current < CsiSequence::kMaxParams ? 1 : 0;
            v = CsiSequence::kMissing;
        } else {
            break;
        }
    }
    s.csi.params[current] = v;
    s.current = current;
    return p;
}

inline void begin_csi(AnsiParser& s) {
    s.state = AnsiParser::State::csi;
    s.current = 0;
    s.csi.params[0] = CsiSequence::kMissing;
    s.csi.private_marker = false;
    s.csi.intermediate = false;
}

// ESC ], P, X, ^ and _ begin a string that runs to its terminator: BEL, ESC (of ESC \),
// CAN or SUB; a line end breaks it off.
constexpr bool begins_string(std::uint8_t b) { return b == ']' || b == 'P' || b == 'X' || b == '^' || b == '_'; }
constexpr bool ends_string(std::uint8_t b) {
    using namespace control_byte;
    return b == kBell || b == kEscape || b == 0x18 || b == kFileEnd || b == kLineFeed || b == kReturn;
}

// The end of a quoted string's text: its closing quote or a line end.
inline const std::uint8_t* quoted_end(const std::uint8_t* p, const std::uint8_t* end) {
    while (p != end && *p != '"' && *p != control_byte::kLineFeed && *p != control_byte::kReturn) ++p;
    return p;
}

}  // namespace ansi

// Returns the number of bytes read: all of them unless the listener refused an event.
template <AnsiListener L>
std::size_t parse_ansi(AnsiParser& s, std::span<const std::uint8_t> bytes, L& listener) {
    using State = AnsiParser::State;
    const std::uint8_t* const begin = bytes.data();
    const std::uint8_t* const end = begin + bytes.size();
    const std::uint8_t* p = begin;
    while (p != end) {
        switch (s.state) {
        case State::ground: {
            const std::uint8_t* const run_end = ansi::text_end(p, end);
            if (run_end != p) {
                const std::size_t run = static_cast<std::size_t>(run_end - p);
                const std::size_t taken = listener.text(std::span<const std::uint8_t>(p, run));
                if (taken != run) return static_cast<std::size_t>(p - begin) + taken;
                p = run_end;
                if (p == end) break;
            }
            const std::uint8_t b = *p;
            if (b == control_byte::kEscape) {
                // ESC [ at once, as nearly every sequence begins.
                if (end - p >= 2 && p[1] == '[') {
                    ansi::begin_csi(s);
                    p += 2;
                    break;
                }
                s.state = State::escape;
            } else if (!listener.control(b)) {
                return static_cast<std::size_t>(p - begin);
            }
            ++p;
            break;
        }
        case State::escape: {
            const std::uint8_t b = *p;
            if (b == '[') {
                ++p;
                ansi::begin_csi(s);
            } else if (b < 0x20 && b != control_byte::kEscape) {
                s.state = State::ground;  // read again there
            } else if (s.terminal && b >= 0x20 && b <= 0x2F) {
                ++p;
                s.state = State::escape_intermediate;
            } else if (s.terminal && ansi::begins_string(b)) {
                ++p;
                s.state = State::string;
            } else {
                ++p;
                if (b != control_byte::kEscape) {
                    s.state = State::ground;
                    if constexpr (requires { listener.escape(b); }) listener.escape(b);
                }
            }
            break;
        }
        case State::escape_intermediate: {
            const std::uint8_t b = *p;
            if (b < 0x20) {
                if (b == control_byte::kEscape) ++p;
                s.state = b == control_byte::kEscape ? State::escape : State::ground;
            } else {
                ++p;
                if (b >= 0x30) s.state = State::ground;
            }
            break;
        }
        case State::string: {
            while (p != end && !ansi::ends_string(*p)) ++p;
            if (p == end) break;
            const std::uint8_t b = *p;
            if (b == 0x0A || b == 0x0D) {
                s.state = State::ground;  // the line end acts there
            } else {
                ++p;
                s.state = b == control_byte::kEscape ? State::escape : State::ground;  // ESC \ ends it as ESC and a byte
            }
            break;
        }
        case State::csi: {
            p = ansi::read_parameters(s, p, end);
            if (p == end) break;
            const std::uint8_t b = *p;
            if (b >= 0x40 && b <= 0x7E) {
                ++p;
                s.state = State::ground;
                s.csi.count = std::min(s.current + 1, CsiSequence::kMaxParams);
                s.csi.final_byte = b;
                if (!listener.csi(s.csi)) return static_cast<std::size_t>(p - begin);
            } else if (b < 0x20) {
                if (b == control_byte::kEscape) ++p;
                s.state = b == control_byte::kEscape ? State::escape : State::ground;
            } else {
                ++p;
                if (b >= '<' && b <= '?') s.csi.private_marker = true;
                else if (b == '"' && !s.terminal) s.state = State::quoted;
                else if (b >= 0x20 && b <= 0x2F) s.csi.intermediate = true;
            }
            break;
        }
        case State::quoted: {
            const std::uint8_t* const text_end = ansi::quoted_end(p, end);
            if constexpr (requires { listener.quoted(std::span<const std::uint8_t>(p, text_end)); }) {
                if (text_end != p) listener.quoted(std::span<const std::uint8_t>(p, text_end));
            }
            p = text_end;
            if (p == end) break;
            if (*p == '"') {
                ++p;
                s.state = State::csi;
            } else {
                s.state = State::ground;  // the line end acts there
            }
            break;
        }
        }
    }
    return bytes.size();
}

}  // namespace pc
