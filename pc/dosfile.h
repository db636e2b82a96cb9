// Files the DOS way. Text mode stores every line feed as CR LF and reads CR LF as one
// line feed (a lone CR is kept), and the byte 1Ah ends a text file on reading; binary
// mode moves bytes unchanged. Names are matched without regard to case: opening
// "NAME.fmt" finds "NAME.FMT", and creating a file that exists under another spelling
// reuses that file. Descriptors are opened close-on-exec, so a command run from a
// program never inherits them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pc {

enum class FileMode { binary, text };

// How a name finds its file: the DOS way, without regard to case (the files of a
// design, named by the design), or exactly as spelled (a path on a command line, as
// every Linux program takes it).
enum class Naming { any_case, exact };

// The line buffer of the programs' text readers, for read_line: 1024 bytes, the line
// feed included, and a terminator.
inline constexpr std::size_t kLineBuffer = 1025;

class DosFile {
public:
    // An existing file, for reading.
    static std::optional<DosFile> open_read(std::string_view name, FileMode mode);
    // An existing file, for reading and writing, positioned at its start.
    static std::optional<DosFile> open_read_write(std::string_view name, FileMode mode);
    // A new file, or an existing one emptied.
    static std::optional<DosFile> create(std::string_view name, FileMode mode);

    DosFile(DosFile&& other) noexcept;
    DosFile& operator=(DosFile&& other) noexcept;
    DosFile(const DosFile&) = delete;
    DosFile& operator=(const DosFile&) = delete;
    ~DosFile();

    // Up to buf.size() bytes; text mode translates and stops for good at 1Ah.
    // Returns the number of bytes stored; 0 at the end of the file, or after a read
    // error, which sticks: failed() and close() report it.
    std::size_t read(std::span<std::uint8_t> buf);

    // Text mode, as fgets does it: at most max - 1 bytes, up to and including a line
    // feed; nullopt when nothing is left.
    std::optional<std::string> read_line(std::size_t max);

    // Returns false when the bytes could not all be written (a full disk, a file-size
    // limit); the failure sticks and close() reports it too.
    bool write(std::span<const std::uint8_t> bytes);
    bool write(std::string_view bytes);

    bool seek_end();

    // Closes the file; false when any read or write failed or the close itself did.
    bool close();

    bool failed() const { return failed_; }

private:
    DosFile(int fd, FileMode mode) : fd_(fd), mode_(mode) {}
    bool fill();  // reads more raw bytes into the buffer; false at the end

    int fd_ = -1;
    FileMode mode_ = FileMode::binary;
    bool failed_ = false;
    bool at_eof_ = false;  // the raw end, or 1Ah in text mode
    std::vector<std::uint8_t> buf_;
    std::size_t pos_ = 0;
};

// The spelling on disk of the file that name denotes without regard to case (only the
// last component is matched); the name itself when no such file exists.
std::string dos_resolve(std::string_view name);

bool dos_exists(std::string_view name);

// Why the file that name denotes does not open for reading, for a message: "NAME does
// not exist", "NAME is a folder", "NAME cannot be read: REASON".
std::string why_not_readable(std::string_view name);
bool dos_remove(std::string_view name);

// The directory search: the names of the ordinary files whose names match the pattern
// ("*.DBF", "?" and "*" as DOS reads them, without regard to case), in the folder that
// the pattern names or the current one, sorted by name. Names are as stored on disk;
// only names DOS could have (8.3, no blanks) are listed, since the callers write them
// into files that other programs split at blanks.
std::vector<std::string> dos_find(std::string_view pattern);

}  // namespace pc
