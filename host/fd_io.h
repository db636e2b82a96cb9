// Plain descriptor I/O for the hosts: whole writes, and the standard input read both as
// key bytes and as lines from one buffer, so that neither loses what the other read.
#pragma once

#include <cstdint>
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

    // The next byte, as a key: one at a time, so that a line read after it starts
    // right behind it. nullopt at the end of the input.
    std::optional<std::uint8_t> read_byte();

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
