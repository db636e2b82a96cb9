// The folder the programs of a fuzz target work in. The current folder belongs to the
// whole process, so there is one such folder per process, made at the first call and
// removed at exit; every run empties it first, so that no run sees the files of
// another and every input gives the same result alone as in a long run.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

// Makes the folder the current one (once) and empties it.
void fresh_work_folder();

// A file in the current folder, byte for byte.
void write_file(const std::string& name, std::string_view bytes);
std::string read_file(const std::string& name);

// The names of the files in the current folder.
std::vector<std::string> file_names();

// The painter's own screens (menus, list screens) as the build made them, for the
// programs to find when the work folder does not hold a screen of that name.
void use_built_screens();

}  // namespace fuzz
