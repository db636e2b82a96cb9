// Writing all of a text to a descriptor, resuming after signals and short writes, with
// write() alone: so that the ending signals' handler may call it as well.
#pragma once

#include <unistd.h>

#include <cerrno>
#include <string_view>

namespace pc {

// False on an error; what was written by then stays written.
inline bool write_whole(int fd, std::string_view bytes) noexcept {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace pc
