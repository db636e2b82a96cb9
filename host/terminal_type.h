// The terminal type to open: the user's TERM when terminfo knows it, else the plain
// ANSI terminal (the frames are ANSI whatever the type, so that is the safe guess).
// Asked of terminfo before ncurses is set up, because ncurses keeps memory it never
// frees when its set-up fails.
#pragma once

#include <string>

namespace host {

std::string terminal_type(const char* term_env, int fd);

}  // namespace host
