// A line from the standard input, the way DOS gives it to a program: at the console
// with the console's own editing, otherwise straight from the redirected input.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace pc {

class Machine;

struct LineInput {
    std::string text;          // at most max characters, without the line end
    bool complete = false;     // true: ended by Enter (a line feed); false: the input ended
    bool interrupted = false;  // Ctrl-C at the console: DOS's break, which the caller obeys
};

// What a program asks of the console's echo beyond the plain line.
struct LineEcho {
    // Not 0: every character typed echoes as this one (a hidden answer), a control
    // character too.
    char mask = 0;
    // At the console, called once when the first key of the line comes, before it is
    // echoed; whatever it prints must leave the cursor and colour where they were.
    std::function<void()> first_key;
};

// At the console: keys are echoed at the cursor in the console's current colour;
// Backspace (or Ctrl-H) takes back one character (the echo BS, blank, BS) and does nothing at the
// start; a character beyond max rings the bell and is dropped; an extended key rings
// the bell; Enter ends the line (echo CR LF); Ctrl-Z ends the input; Ctrl-C breaks it
// off (echo ^C CR LF).
// Redirected: the next line of the input, without echo; characters beyond max are
// dropped with the rest of that line. A byte 1Ah ends the input, as it ends a text
// file, and every later read finds the end.
LineInput read_line(Machine& machine, std::size_t max, const LineEcho& echo = {});

}  // namespace pc
