// A terminfo string of the terminal that ncurses has set up, as the terminal is to get
// it: through tputs, which turns padding such as vt100's "$<2>" into a delay or into
// nothing, so that it never reaches the screen as text. Empty when the terminal lacks
// the capability. Worked out once at start-up: the frames and the signal handlers only
// write the result.
#pragma once

#include <string>

namespace host {

std::string terminfo_string(const char* name);

// The terminfo entry of a terminal type alone, without ncurses's screen, for the strings
// that must be known before ncurses changes anything on the terminal. False when the
// type is unknown.
bool load_terminfo(const std::string& type, int fd);
// Lets go of what load_terminfo loaded.
void unload_terminfo();

}  // namespace host
