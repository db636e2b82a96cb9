// A file that is replaced whole or not at all. The new content goes to a temporary
// file beside the target (same folder, so the final rename cannot cross devices); only
// when every byte was written, flushed and closed without error is it renamed over the
// target. Any failure, or an object dropped without commit(), removes the temporary
// file and leaves the target exactly as it was; so does an ending signal whose handler
// calls remove_temp_files() (pc/temp_files.h). An existing target keeps its spelling
// on disk (names are matched without regard to case unless exact naming is asked
// for), its permission bits and, where the process may set them, its owner and group.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include <sys/types.h>

#include "pc/dosfile.h"

namespace pc {

class SafeFile {
public:
    // New content for the file that name denotes. nullopt when the temporary file
    // cannot be made or the target exists and cannot be opened for writing.
    static std::optional<SafeFile> create(std::string_view name, FileMode mode, Naming naming = Naming::any_case);

    // The target's present bytes, unchanged, followed by what is written now. nullopt
    // when the target cannot be opened for reading and writing, or no temporary file
    // can be made. A failure while copying the old bytes shows as a failed commit().
    static std::optional<SafeFile> append(std::string_view name, FileMode mode);

    // Whether create() or append() would find the target and its folder as they need
    // them, asked without making anything. The temporary file itself may still fail
    // (a full disk, a name too long).
    static bool can_create(std::string_view name);
    static bool can_append(std::string_view name);

    SafeFile(SafeFile&& other) noexcept;
    SafeFile& operator=(SafeFile&& other) noexcept;  // drops this one's new content
    SafeFile(const SafeFile&) = delete;
    SafeFile& operator=(const SafeFile&) = delete;
    ~SafeFile();

    // As DosFile::write; a failure sticks.
    bool write(std::string_view bytes);
    bool write(std::span<const std::uint8_t> bytes);

    // Puts the new content in place of the target. false when anything failed since
    // the file was made; the target is then untouched and the temporary file gone.
    bool commit();

    // The path that commit() replaces, as spelled on disk.
    const std::string& target() const { return target_; }

private:
    SafeFile() = default;
    // The target's spelling, state and rights, without a temporary file yet.
    static std::optional<SafeFile> examine(std::string_view name, bool must_exist, Naming naming);
    static bool can_begin(std::string_view name, bool must_exist);
    static std::optional<SafeFile> begin(std::string_view name, FileMode mode, bool must_exist, Naming naming);
    void discard();

    std::string target_;
    std::string temp_;
    std::optional<DosFile> file_;
    bool existed_ = false;
    mode_t mode_ = 0;
    uid_t uid_ = 0;
    gid_t gid_ = 0;
    bool failed_ = false;
    bool finished_ = false;
};

// The file exists and opens for writing (without being changed).
bool dos_can_write(std::string_view name);

}  // namespace pc
