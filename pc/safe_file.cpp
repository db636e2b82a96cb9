/*
 * Replaces a file by writing its new content under a temporary name in the same folder and
 * renaming that over it. The static makers go through examine, which resolves the target and
 * records its mode and owner, and begin, which adds the temporary file; can_create and can_append
 * stop after examine and a look at the folder. Writes go to the temporary file, and the first
 * failure is remembered until commit, which then gives up. An object ends in commit or discard,
 * and finished_ marks that it no longer owns a temporary file.
 */
#include "pc/safe_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <climits>
#include <cstdlib>

#include "pc/temp_files.h"

namespace pc {

namespace {

// Keeps the slash, so folder and base joined give the path again: "a/b.txt" splits into "a/" and
// "b.txt". A bare name gives an empty folder, which callers turn into "." before asking the system
// about it.
std::string folder_of(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string base_of(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A link is replaced through: the file it names gets the new content.
std::string follow_link(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    std::array<char, PATH_MAX> real{};
    if (::realpath(path.c_str(), real.data()) == nullptr) return path;
    return real.data();
}

bool opens(const std::string& path, int flags) {
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

// The mask can only be read by setting it, hence the second call that puts it back. With a mask of
// 022 the result is 0644. A new target needs this because the temporary file is made with 0600.
mode_t new_file_mode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

bool flush_to_disk(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

}  // namespace

bool dos_can_write(std::string_view name) {
    const std::string path = dos_resolve(name);
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && opens(path, O_WRONLY);
}

std::optional<SafeFile> SafeFile::examine(std::string_view name, bool must_exist, Naming naming) {
    SafeFile sf;
    sf.target_ = follow_link(naming == Naming::exact ? std::string(name) : dos_resolve(name));
    struct stat st {};
    if (::stat(sf.target_.c_str(), &st) == 0) {
        // Replacing by rename needs no right to the old file; ask for it all the same, so
        // a file that its owner made read-only stays as it is.
        if (!S_ISREG(st.st_mode) || !opens(sf.target_, must_exist ? O_RDWR : O_WRONLY)) return std::nullopt;
        sf.existed_ = true;
        // Drops the file type bits and keeps the permission, set-id and sticky bits, the part that
        // chmod takes.
        sf.mode_ = st.st_mode & 07777;
        sf.uid_ = st.st_uid;
        sf.gid_ = st.st_gid;
    } else if (must_exist) {
        return std::nullopt;
    } else {
        sf.mode_ = new_file_mode();
    }
    return sf;
}

bool SafeFile::can_begin(std::string_view name, bool must_exist) {
    const auto sf = examine(name, must_exist, Naming::any_case);
    if (!sf) return false;
    const std::string folder = folder_of(sf->target_);
    // Making and renaming an entry needs write and search rights on the folder, judged by the
    // effective ids, as open and rename judge them.
    return ::faccessat(AT_FDCWD, folder.empty() ? "." : folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

bool SafeFile::can_create(std::string_view name) { return can_begin(name, false); }

bool SafeFile::can_append(std::string_view name) { return can_begin(name, true); }

std::optional<SafeFile> SafeFile::begin(std::string_view name, FileMode mode, bool must_exist, Naming naming) {
    auto sf = examine(name, must_exist, naming);
    if (!sf) return std::nullopt;
    std::string templ = folder_of(sf->target_) + "." + base_of(sf->target_) + ".XXXXXX";
    const int fd = make_temp_file(templ, O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    ::close(fd);
    // Set before the file is opened again, so that a failure there still lets the destructor find
    // the name.
    sf->temp_ = templ;
    sf->file_ = DosFile::create(sf->temp_, mode);
    if (!sf->file_) return std::nullopt;  // the destructor removes the temporary file
    return sf;
}

std::optional<SafeFile> SafeFile::create(std::string_view name, FileMode mode, Naming naming) {
    return begin(name, mode, false, naming);
}

std::optional<SafeFile> SafeFile::append(std::string_view name, FileMode mode) {
    // Binary while the old bytes are copied, so that they pass unchanged; the caller's mode
    // applies only once the file is reopened below.
    auto sf = begin(name, FileMode::binary, true, Naming::any_case);
    if (!sf) return std::nullopt;
    auto old = DosFile::open_read(sf->target_, FileMode::binary);
    if (!old) return std::nullopt;
    std::array<std::uint8_t, 4096> block{};
    while (const std::size_t n = old->read(block)) {
        if (!sf->file_->write(std::span<const std::uint8_t>(block.data(), n))) break;
    }
    if (!old->close() || !sf->file_->close()) sf->failed_ = true;
    sf->file_ = DosFile::open_read_write(sf->temp_, mode);
    if (!sf->file_ || !sf->file_->seek_end()) sf->failed_ = true;
    return sf;
}

SafeFile::SafeFile(SafeFile&& o) noexcept
    : target_(std::move(o.target_)),
      temp_(std::move(o.temp_)),
      file_(std::move(o.file_)),
      existed_(o.existed_),
      mode_(o.mode_),
      uid_(o.uid_),
      gid_(o.gid_),
      failed_(o.failed_),
      finished_(o.finished_) {
    // A moved-from optional still holds a value, so it is emptied here. finished_ then keeps the
    // old object's destructor from removing the temporary file that now belongs to this one.
    o.file_.reset();
    o.finished_ = true;
}

SafeFile& SafeFile::operator=(SafeFile&& o) noexcept {
    if (this != &o) {
        // Without this, the temporary file this object held would lose its last owner and stay on
        // disk.
        discard();
        target_ = std::move(o.target_);
        temp_ = std::move(o.temp_);
        file_ = std::move(o.file_);
        existed_ = o.existed_;
        mode_ = o.mode_;
        uid_ = o.uid_;
        gid_ = o.gid_;
        failed_ = o.failed_;
        finished_ = o.finished_;
        o.file_.reset();
        o.finished_ = true;
    }
    return *this;
}

SafeFile::~SafeFile() { discard(); }

void SafeFile::discard() {
    if (finished_) return;
    finished_ = true;
    file_.reset();
    if (!temp_.empty()) remove_temp_file(temp_);
}

bool SafeFile::write(std::string_view bytes) {
    if (failed_ || !file_ || !file_->write(bytes)) failed_ = true;
    return !failed_;
}

bool SafeFile::write(std::span<const std::uint8_t> bytes) {
    if (failed_ || !file_ || !file_->write(bytes)) failed_ = true;
    return !failed_;
}

bool SafeFile::commit() {
    if (finished_) return false;
    // Closing can report a write error that came late, so its result counts as much as the
    // writes'.
    bool ok = !failed_ && file_ && file_->close();
    file_.reset();
    // Before the rename: otherwise a crash could leave the target's name on content that never
    // reached the disk.
    ok = ok && flush_to_disk(temp_);
    if (ok) {
        // The owner first: changing it may clear set-id bits that chmod then restores.
        if (existed_) (void)!::chown(temp_.c_str(), uid_, gid_);
        (void)!::chmod(temp_.c_str(), mode_);
        ok = rename_temp_file(temp_, target_);
    }
    if (!ok) {
        discard();
        return false;
    }
    finished_ = true;
    const std::string folder = folder_of(target_);
    // Makes the rename itself last through a crash. The target is already replaced by now, so a
    // failure here doesn't change the result.
    if (const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        (void)::fsync(dir);
        ::close(dir);
    }
    return true;
}

}  // namespace pc
