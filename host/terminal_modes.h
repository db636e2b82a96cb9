// The strings that give the real terminal back (on every way out, and for a command)
// and take it again, from the terminal's own terminfo strings and the modes the
// program turns on: each mode that the take-back string turns on, the restore string
// turns off, in the opposite order. Free of any terminal, so that it can be tested on
// its own.
#pragma once

#include <string>

namespace host {

// Terminfo's strings as the terminal is to get them (host/terminfo_string.h); empty
// where it lacks one.
struct TerminfoModes {
    std::string sgr0;   // all attributes off
    std::string op;     // the terminal's own colours
    std::string cnorm;  // the cursor as it normally is
    std::string smkx, rmkx;    // the keypad sends its application sequences, and stops
    std::string smcup, rmcup;  // the alternate screen, and the normal one again
};

struct ModeStrings {
    std::string restore;
    std::string take_back;
    // The program's own part of take_back, which it sends once ncurses's set-up has
    // sent terminfo's.
    std::string own_modes_on;
};

// With `mouse` and `paste`, the mouse's reports (host/mouse_report.h) and the paste's
// markers (host/paste_decoder.h) are among the modes.
ModeStrings mode_strings(const TerminfoModes& t, bool mouse, bool paste);

}  // namespace host
