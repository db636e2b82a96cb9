// Plain descriptor I/O for the hosts: whole writes, and the standard input read both as
// key bytes and as lines from one buffer, so that neither loses what the other read.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "pc/host_port.h"

namespace host {

// Writes all of bytes, resuming after signals and short writes; false on an error.
bool write_all(int fd, std::string_view bytes);

class FdReader {
public:
    explicit FdReader(int fd) : fd_(fd) {}

    // Appends every byte that one read gives (what is buffered first); false at the end.
    bool read_some(std::deque<std::uint8_t>& out);

    // The next line without its line end (LF, or CR LF as DOS reads a text stream);
    // nullopt at the end of the input.
    std::optional<pc::StdinLine> read_line();

private:
    bool fill();

    int fd_;
    std::string buf_;
    std::size_t pos_ = 0;
    bool eof_ = false;
};

}  // namespace host
