// The painter program: start-up and end.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace painter {

// The whole program, given its command-line words. Ends by pc::exit_program or a
// fatal error; never returns.
[[noreturn]] void run_painter(const std::vector<std::string>& words);

// Low yellow on black, cursor shown, screen cleared, exit status 0.
[[noreturn]] void exit_painter();

extern const char* const kHelpText;

// The fatal message of a command line without a name.
inline constexpr std::string_view kMissingName = "\nMISSING SCREEN NAME ";

}  // namespace painter
