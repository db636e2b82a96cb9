/*
 * Chooses a screen's path by testing each candidate folder for the file and stopping at the first
 * hit. The name without its suffix goes with the result, so related files can come from the same
 * folder.
 */
#include "screenfiles/own_screens.h"

#include <unistd.h>

#include <array>
#include <cstdlib>

#include "pc/dosfile.h"

namespace screenfiles {

std::string installed_data_folder() {
    std::array<char, 4096> buf{};
    const ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size() - 1);
    if (n <= 0) return {};
    // readlink adds no terminating NUL, so n sets the length.
    std::string exe(buf.data(), static_cast<std::size_t>(n));
    const auto slash = exe.rfind('/');
    if (slash == std::string::npos) return {};
    return exe.substr(0, slash + 1) + TP_DATA_FROM_BIN;
}

OwnScreen own_screen(std::string_view name, std::string_view suffix) {
    const auto at = [&](std::string base) { return OwnScreen{base + std::string(suffix), base}; };
    const OwnScreen here = at(std::string(name));
    if (pc::dos_exists(here.file)) return here;
    std::string folders[2];
    if (const char* env = std::getenv(kScreensVariable); env != nullptr && *env != '\0') folders[0] = env;
    folders[1] = installed_data_folder();
    for (const std::string& folder : folders) {
        // Skips an unset or empty variable; without this the path would begin at the root.
        if (folder.empty()) continue;
        const OwnScreen there = at(folder + "/" + std::string(name));
        if (pc::dos_exists(there.file)) return there;
    }
    return here;
}

}  // namespace screenfiles
