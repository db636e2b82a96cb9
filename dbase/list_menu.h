// The list menu: short texts shown in the "@" fields of a menu screen (NAME.vrm with
// its field list NAME.dfd), one text per field in field-list order. The list rows form
// a ring in a window; the arrows turn it by one line and the top row is the current
// choice.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dbase {

// Entries are placed until the fields or the entries run out, or an entry is empty.
// Returns the chosen line counted from 0; the screen is then as before the call. A left
// click on a line of the window turns the ring to it and chooses it; a right click, as
// Esc, rings the bell. A menu screen whose files cannot be read, or whose field list has
// no line, ends the program.
int list_menu(std::string_view name, const std::vector<std::string>& entries);

// Enter gives 0, Down and Right +1, Up and Left -1; any other key beeps and is skipped.
int list_menu_key();

}  // namespace dbase
