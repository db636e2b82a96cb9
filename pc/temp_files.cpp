/*
 * Keeps a fixed table of temporary file names in step with the files on disk. Making a file fills
 * a free slot, renaming or removing it frees the slot, and the final sweep unlinks whatever the
 * slots still name.
 */
#include "pc/temp_files.h"

#include <stdlib.h>
#include <unistd.h>

#include <array>
#include <climits>
#include <cstring>

#include "pc/signals_held.h"

namespace pc {

namespace {

struct Entry {
    volatile sig_atomic_t used = 0;
    char path[PATH_MAX] = {};
};

// A program keeps one or two such files at a time.
std::array<Entry, 8> g_entries;

Entry* find(const char* path) {
    for (Entry& e : g_entries)
        if (e.used != 0 && std::strcmp(e.path, path) == 0) return &e;
    return nullptr;
}

}  // namespace

int make_temp_file(std::string& templ, int flags) {
    const SignalsHeld held;
    const int fd = ::mkostemp(templ.data(), flags);
    // A path of PATH_MAX characters or more would not fit a slot with its terminating zero, so
    // that file stays unregistered.
    if (fd < 0 || templ.size() >= PATH_MAX) return fd;
    for (Entry& e : g_entries) {
        if (e.used != 0) continue;
        std::memcpy(e.path, templ.c_str(), templ.size() + 1);
        e.used = 1;
        break;
    }
    return fd;
}

bool rename_temp_file(const std::string& temp, const std::string& target) {
    const SignalsHeld held;
    // A failed rename keeps the slot in use, since the file still exists under its temporary name.
    if (::rename(temp.c_str(), target.c_str()) != 0) return false;
    if (Entry* e = find(temp.c_str())) e->used = 0;
    return true;
}

void remove_temp_file(const std::string& temp) {
    const SignalsHeld held;
    ::unlink(temp.c_str());
    if (Entry* e = find(temp.c_str())) e->used = 0;
}

void remove_temp_files() noexcept {
    for (Entry& e : g_entries) {
        if (e.used == 0) continue;
        ::unlink(e.path);
        e.used = 0;
    }
}

}  // namespace pc
