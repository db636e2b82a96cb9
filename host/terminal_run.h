// The entry of every program's main: takes over the ending signals (host/ending_signals.h)
// before anything else, picks the host for this process (the real terminal when the
// standard output is one, else a plain byte stream), builds the machine, runs the
// program on it, restores the terminal on every way out, writes the rescue copy the
// program keeps, if any (pc/rescue_copy.h), then what the program left for the
// standard error output and the line about the rescue copy.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace host {

// A program that never draws (it only reads and writes files) keeps the terminal as
// it is instead of taking it over.
enum class Screen { used, unused };

// A program that reads the mouse has the terminal report it (where it can); the others
// leave the terminal's own use of the mouse, selecting text, alone.
enum class Mouse { unused, used };

// A program that reads pastes whole has the terminal mark them (where it can); for the
// others a paste is typed, key by key.
enum class Paste { unused, used };

// Returns the program's exit status.
int run_main(const std::function<void()>& program, Screen screen = Screen::used, Mouse mouse = Mouse::unused,
             Paste paste = Paste::unused);

// The whole of a program's main that takes one name. help begins with the usage (its
// first paragraph). Read before the terminal is touched: -h, --help and --version print
// and end with 0; more than 30 words end with "TOO MANY ARGS"; an unknown option or a
// second name gives the message and the usage on the standard error output, status 2;
// no name (or an empty one) gives no_name (the program's fatal message or its own
// line) and the usage, status 255. Then run_main, the name the one word.
int program_main(int argc, char** argv, std::string_view name, std::string_view help, std::string_view no_name,
                 const std::function<void(const std::vector<std::string>&)>& program, Screen screen = Screen::used,
                 Mouse mouse = Mouse::unused, Paste paste = Paste::unused);

}  // namespace host
