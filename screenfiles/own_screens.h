// Where the painter finds its own screens (title, help, menus): the current folder
// first, so a user can override any of them by designing it with the painter, then
// the folder named by TEXTPAINTER_SCREENS, then the installed data folder.
#pragma once

#include <string>
#include <string_view>

namespace screenfiles {

inline constexpr const char* kScreensVariable = "TEXTPAINTER_SCREENS";

// One of the screens, found by one of its files.
struct OwnScreen {
    std::string file;  // the file looked for, with its folder: what to open
    std::string base;  // the same without the suffix: the screen's name for its other files
};

// The first folder that holds name + suffix; when none does, the current folder's
// name, which then does not open.
OwnScreen own_screen(std::string_view name, std::string_view suffix);

// The installed data folder, found relative to the running program.
std::string installed_data_folder();

}  // namespace screenfiles
