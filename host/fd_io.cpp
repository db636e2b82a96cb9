/*
 * Reads a descriptor in chunks of up to 4096 bytes into buf_, where pos_ marks the first byte not
 * yet handed out. read_byte and read_line both take from there and call fill when they run short.
 */
#include "host/fd_io.h"

#include <unistd.h>

#include <cerrno>

#include "pc/write_whole.h"

namespace host {

bool write_all(int fd, std::string_view bytes) { return pc::write_whole(fd, bytes); }

bool FdReader::fill() {
    if (eof_) return false;
    if (pos_ > 0) {
        buf_.erase(0, pos_);
        pos_ = 0;
    }
    char chunk[4096];
    for (;;) {
        const ssize_t n = ::read(fd_, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        // An error counts as the end too, and eof_ stays set: no later call reads again.
        if (n <= 0) {
            eof_ = true;
            return false;
        }
        buf_.append(chunk, static_cast<std::size_t>(n));
        return true;
    }
}

std::optional<std::uint8_t> FdReader::read_byte() {
    if (pos_ == buf_.size() && !fill()) return std::nullopt;
    return static_cast<std::uint8_t>(buf_[pos_++]);
}

std::optional<pc::StdinLine> FdReader::read_line() {
    std::size_t searched = pos_;
    for (;;) {
        const std::size_t nl = buf_.find('\n', searched);
        if (nl != std::string::npos) {
            pc::StdinLine line{buf_.substr(pos_, nl - pos_), true};
            if (!line.text.empty() && line.text.back() == '\r') line.text.pop_back();
            pos_ = nl + 1;
            return line;
        }
        // With 10 bytes held and pos_ at 3 this gives 7, the index of the first new byte after
        // fill drops 3.
        searched = buf_.size() - pos_;  // offsets move when fill() drops what was read
        if (!fill()) break;
    }
    if (pos_ == buf_.size()) return std::nullopt;
    pc::StdinLine line{buf_.substr(pos_), false};
    pos_ = buf_.size();
    return line;
}

}  // namespace host
