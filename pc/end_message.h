// What the end of a program says on the standard error output (a fatal error's
// message), kept where the ending signals' handler can say it too: a hang-up that
// comes while the program ends then finds the message and says it before the line
// about the rescue copy (pc/rescue_copy.h), and the message is said once whichever
// of the two gets there first.
#pragma once

#include <string_view>

namespace pc {

// From now on the end says text, which must stay unchanged until it is said; the
// empty text says nothing.
void keep_end_message(std::string_view text) noexcept;

// Async-signal-safe, and said once, with every signal held off meanwhile, so that it
// is said whole: writes the kept text to fd.
void say_end_message(int fd) noexcept;

}  // namespace pc
