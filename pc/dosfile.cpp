/*
 * Gives file names without regard to case, and buffered, translated reading and writing, on top of
 * POSIX descriptors. Names of files to open, test or remove go through dos_resolve before the
 * system sees them. Reads are served from buf_, which fill tops up a chunk at a time while pos_
 * marks how far the caller has come; the descriptor's own offset therefore runs ahead, and write
 * brings it back before it stores anything. A failed read or write sets failed_, which stays set
 * for that file until close reports it.
 */
#include "pc/dosfile.h"

#include "pc/ascii.h"
#include "pc/control_bytes.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace pc {

namespace {

constexpr std::size_t kChunk = 4096;

struct SplitName {
    std::string dir;  // "" for the current folder, else ending in '/'
    std::string base;
};

// The last slash stays with the folder, so dir + entry is a usable path as it stands: "a/b.txt"
// gives "a/" and "b.txt", "/x" gives "/" and "x".
SplitName split_name(std::string_view name) {
    const auto slash = name.rfind('/');
    if (slash == std::string_view::npos) return {"", std::string(name)};
    return {std::string(name.substr(0, slash + 1)), std::string(name.substr(slash + 1))};
}

// stat follows symbolic links, so a link to an ordinary file counts; a path that cannot be looked
// up does not.
bool is_regular(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Hands names to visit in the directory's own order, "." and ".." among them, until visit returns
// false. A folder that cannot be opened gives no names, just like an empty one.
template <typename Visit>
void for_each_entry(const std::string& dir, Visit visit) {
    DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
    if (d == nullptr) return;
    while (const dirent* e = ::readdir(d)) {
        if (!visit(std::string(e->d_name))) break;
    }
    ::closedir(d);
}


}  // namespace

std::string dos_resolve(std::string_view name) {
    const std::string exact(name);
    struct stat st {};
    // The exact spelling wins over any other and spares the directory scan. With lstat, a link
    // whose target is gone still counts as present, so dos_remove can unlink it.
    if (::lstat(exact.c_str(), &st) == 0) return exact;
    const SplitName parts = split_name(name);
    // An empty name, or one ending in a slash, has no last component to match.
    if (parts.base.empty()) return exact;
    std::string found;
    // Where several spellings match, the first one the directory yields is taken.
    for_each_entry(parts.dir, [&](const std::string& entry) {
        if (ascii_iequal(entry, parts.base)) {
            found = parts.dir + entry;
            return false;
        }
        return true;
    });
    return found.empty() ? exact : found;
}

bool dos_exists(std::string_view name) { return is_regular(dos_resolve(name)); }

bool dos_remove(std::string_view name) { return ::unlink(dos_resolve(name).c_str()) == 0; }

std::string why_not_readable(std::string_view name) {
    const std::string path = dos_resolve(name);
    const std::string file(name);
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return file + " does not exist";
    if (S_ISDIR(st.st_mode)) return file + " is a folder";
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return file + " cannot be read: " + std::strerror(errno);
    ::close(fd);
    return file + " cannot be read";
}

namespace {

// A name the DOS directory search could give: 1..8 characters, then a dot and 1..3
// more or nothing, none of them a blank or a character DOS reserves.
bool is_dos_name(std::string_view n) {
    const auto dot = n.find('.');
    const std::string_view base = n.substr(0, dot);
    // The split is at the first dot, so "A.B.C" leaves "B.C" here: short enough, but its dot is
    // among the characters refused below.
    const std::string_view ext = dot == std::string_view::npos ? std::string_view() : n.substr(dot + 1);
    if (base.empty() || base.size() > 8 || ext.size() > 3) return false;
    if (dot != std::string_view::npos && ext.empty()) return false;
    for (std::string_view part : {base, ext})
        for (const char c : part) {
            // Unsigned, so that bytes from 80h up pass; as negative chars they would fall under
            // the 20h limit.
            const auto b = static_cast<unsigned char>(c);
            if (b <= 0x20 || b == 0x7F || std::string_view("\"*+,./:;<=>?[\\]|").find(c) != std::string_view::npos)
                return false;
        }
    return true;
}

}  // namespace

std::vector<std::string> dos_find(std::string_view pattern) {
    const SplitName parts = split_name(pattern);
    std::vector<std::string> names;
    for_each_entry(parts.dir, [&](const std::string& entry) {
        // The tests on the name come first, so that stat runs just for entries that already match.
        if (is_dos_name(entry) && wildcard_match(parts.base, entry) && is_regular(parts.dir + entry))
            names.push_back(entry);
        return true;
    });
    std::sort(names.begin(), names.end());
    return names;
}

std::optional<DosFile> DosFile::open_read(std::string_view name, FileMode mode) {
    const std::string path = dos_resolve(name);
    // Checked before opening, because open would accept a folder for reading and would wait on a
    // FIFO for a writer.
    if (!is_regular(path)) return std::nullopt;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    return DosFile(fd, mode);
}

std::optional<DosFile> DosFile::open_read_write(std::string_view name, FileMode mode) {
    const std::string path = dos_resolve(name);
    if (!is_regular(path)) return std::nullopt;
    const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    return DosFile(fd, mode);
}

std::optional<DosFile> DosFile::create(std::string_view name, FileMode mode) {
    const std::string path = dos_resolve(name);
    // O_TRUNC empties a file found under another spelling, which keeps that spelling; the
    // descriptor cannot be read from.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return std::nullopt;
    return DosFile(fd, mode);
}

DosFile::DosFile(DosFile&& o) noexcept
    : fd_(o.fd_), mode_(o.mode_), failed_(o.failed_), at_eof_(o.at_eof_), buf_(std::move(o.buf_)), pos_(o.pos_) {
    // The source gives up the descriptor, so its destructor does not close the file under the new
    // owner.
    o.fd_ = -1;
}

DosFile& DosFile::operator=(DosFile&& o) noexcept {
    if (this != &o) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = o.fd_;
        mode_ = o.mode_;
        failed_ = o.failed_;
        at_eof_ = o.at_eof_;
        buf_ = std::move(o.buf_);
        pos_ = o.pos_;
        o.fd_ = -1;
    }
    return *this;
}

DosFile::~DosFile() {
    if (fd_ >= 0) ::close(fd_);
}

// Drops the bytes already taken, keeps the unread ones at the front and appends up to kChunk raw
// bytes. False means end of file or an error; failed_ tells them apart.
bool DosFile::fill() {
    buf_.erase(buf_.begin(), buf_.begin() + static_cast<std::ptrdiff_t>(pos_));
    pos_ = 0;
    const std::size_t old = buf_.size();
    buf_.resize(old + kChunk);
    ssize_t n;
    do n = ::read(fd_, buf_.data() + old, kChunk);
    while (n < 0 && errno == EINTR);
    buf_.resize(old + static_cast<std::size_t>(std::max<ssize_t>(n, 0)));
    // A read error is no end of file: a copy that stopped here would lose the rest.
    if (n < 0) failed_ = true;
    return n > 0;
}

std::size_t DosFile::read(std::span<std::uint8_t> out) {
    std::size_t got = 0;
    if (mode_ == FileMode::binary) {
        while (got < out.size()) {
            if (pos_ == buf_.size() && !fill()) break;
            const std::size_t n = std::min(out.size() - got, buf_.size() - pos_);
            std::copy_n(buf_.begin() + static_cast<std::ptrdiff_t>(pos_), n, out.begin() + static_cast<std::ptrdiff_t>(got));
            pos_ += n;
            got += n;
        }
        return got;
    }
    while (got < out.size() && !at_eof_) {
        if (pos_ == buf_.size() && !fill()) {
            at_eof_ = true;
            break;
        }
        std::uint8_t b = buf_[pos_++];
        // at_eof_ keeps later text reads from going on to the bytes buffered behind the 1Ah.
        if (b == control_byte::kFileEnd) {
            at_eof_ = true;
            break;
        }
        if (b == '\r') {
            // The CR may be the last byte of a chunk with its LF in the next, so more is fetched
            // before deciding. At the end of the file the CR stays as it is.
            if (pos_ == buf_.size()) fill();
            if (pos_ < buf_.size() && buf_[pos_] == '\n') {
                ++pos_;
                b = '\n';
            }
        }
        out[got++] = b;
    }
    return got;
}

std::optional<std::string> DosFile::read_line(std::size_t max) {
    std::string line;
    std::uint8_t b = 0;
    // One byte is left for a terminator: a max of 1025 gives at most 1024 bytes, and a longer line
    // continues in the next call.
    while (line.size() + 1 < max) {
        if (read(std::span<std::uint8_t>(&b, 1)) == 0) break;
        line += static_cast<char>(b);
        if (b == '\n') break;
    }
    if (line.empty()) return std::nullopt;
    return line;
}

bool DosFile::write(std::span<const std::uint8_t> bytes) {
    // Reading runs ahead of the caller; writing starts where the caller stopped reading.
    if (pos_ < buf_.size() && ::lseek(fd_, -static_cast<off_t>(buf_.size() - pos_), SEEK_CUR) < 0) failed_ = true;
    // With 4096 bytes buffered and 100 taken, the seek above goes back 3996; the buffer is then
    // stale and is dropped.
    buf_.clear();
    pos_ = 0;
    if (failed_) return false;
    std::string translated;
    const std::uint8_t* p = bytes.data();
    std::size_t left = bytes.size();
    if (mode_ == FileMode::text) {
        // Room for one added CR per sixteen bytes; more line feeds than that just make the string
        // grow.
        translated.reserve(bytes.size() + bytes.size() / 16);
        for (std::uint8_t b : bytes) {
            if (b == '\n') translated += '\r';
            translated += static_cast<char>(b);
        }
        p = reinterpret_cast<const std::uint8_t*>(translated.data());
        left = translated.size();
    }
    while (left > 0) {
        const ssize_t n = ::write(fd_, p, left);
        if (n < 0 && errno == EINTR) continue;
        // A short write goes round again with the rest; a result of 0 counts as failure, or the
        // loop might never end.
        if (n <= 0) {
            failed_ = true;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return !failed_;
}

bool DosFile::write(std::string_view bytes) {
    return write(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

bool DosFile::seek_end() {
    buf_.clear();
    pos_ = 0;
    return ::lseek(fd_, 0, SEEK_END) >= 0;
}

bool DosFile::close() {
    // Closing again is harmless and repeats whether a read or write had failed.
    if (fd_ < 0) return !failed_;
    const int r = ::close(fd_);
    fd_ = -1;
    return r == 0 && !failed_;
}

}  // namespace pc
