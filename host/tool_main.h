// The main of the programs that run on no emulated PC (vrmexport, vrmimport), and the
// one way they write their output: a file replaced whole or not at all, or the
// standard output.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "host/command_answers.h"
#include "pc/command_line.h"
#include "pc/dosfile.h"

namespace host {

// The whole of such a main. The command line is read with the program's options; a
// line that means nothing (a pc::UsageError, from here or from run before it has
// done anything) gives "NAME: MESSAGE" and the usage, status 2; help and version are
// printed, status 0. Then the ending signals are taken over (the temporary file of a
// write goes with the program) and a file-size limit makes a write fail instead of
// ending the program; run does the work. Any exception out of run ends the program
// with "NAME: " and its message on the standard error output, each line of it so
// named ("out of memory" for std::bad_alloc), status 1; else the status is 0.
int tool_main(int argc, char** argv, const ProgramText& program, std::span<const pc::OptionSpec> options,
              const std::function<void(const pc::CommandLine&)>& run);

// bytes as the new content of the file that path names (by naming), in place of the
// old one whole or not at all. Throws std::runtime_error "cannot write FILE: REASON",
// and " (the old one is kept)" when there is one.
void write_whole_file(const std::string& path, std::string_view bytes, pc::Naming naming);

// All of bytes on the standard output; throws std::runtime_error when that fails.
void write_standard_output(std::string_view bytes);

}  // namespace host
