// A file whose reading fails: /proc/self/mem read from its start gives EIO.
#pragma once

#include <fcntl.h>
#include <unistd.h>

namespace testsupport {

inline constexpr const char* kUnreadableFile = "/proc/self/mem";

// True when reading kUnreadableFile fails here, as the tests that use it expect.
inline bool read_errors_available() {
    const int fd = ::open(kUnreadableFile, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    char b = 0;
    const bool fails = ::read(fd, &b, 1) < 0;
    ::close(fd);
    return fails;
}

}  // namespace testsupport
