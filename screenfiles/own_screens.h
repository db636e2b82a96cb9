// Where the painter finds its own screens (title, help, menus): the current folder
// first, so a user can override any of them by designing it with the painter, then
// the folder named by TEXTPAINTER_SCREENS, then the installed data folder.
#pragma once

#include <string>
#include <string_view>

namespace screenfiles {

inline constexpr const char* kScreensVariable = "TEXTPAINTER_SCREENS";

// The base name (path without suffix) under which base + suffix exists, or base itself
// when no folder has it.
std::string own_screen(std::string_view base, std::string_view suffix);

// The installed data folder, found relative to the running program.
std::string installed_data_folder();

}  // namespace screenfiles
