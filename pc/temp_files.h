// Temporary files that an ending signal must not leave behind. A handler that ends the
// process calls remove_temp_files() before the signal's default action. The names live
// in fixed storage, so the handler reads them without taking memory, and unlink() is
// async-signal-safe. Making, renaming and removing a registered file hold every signal
// off meanwhile, so a handler sees a name whole, and only while its file exists.
#pragma once

#include <string>

namespace pc {

// mkostemp() with the file's name registered; templ ends in "XXXXXX" and receives the
// name. With every place taken (more files at once than any program keeps), the file
// is made all the same, unregistered.
int make_temp_file(std::string& templ, int flags);

// rename() of a file made by make_temp_file; once renamed it is no longer registered.
bool rename_temp_file(const std::string& temp, const std::string& target);

// unlink() of a file made by make_temp_file, and no longer registered.
void remove_temp_file(const std::string& temp);

// Async-signal-safe: unlinks every registered file.
void remove_temp_files() noexcept;

}  // namespace pc
