#include "fuzz/support/work_folder.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "screenfiles/own_screens.h"

namespace fuzz {

namespace {

namespace fs = std::filesystem;

// The programs open a file named by a path as well: the painter's WRITE takes a typed
// name of up to 8 characters, so "../../X" reaches two folders up. The work folder
// lies three below the one made here, and everything goes when the process ends.
constexpr const char* kDepth = "a/b/c";

std::string g_top;

void remove_top() {
    std::error_code ec;
    if (!g_top.empty()) fs::remove_all(g_top, ec);
}

[[noreturn]] void give_up(const char* what) {
    std::perror(what);
    std::abort();
}

}  // namespace

void fresh_work_folder() {
    if (g_top.empty()) {
        std::string templ = (fs::temp_directory_path() / "tp-fuzz-XXXXXX").string();
        if (::mkdtemp(templ.data()) == nullptr) give_up("mkdtemp");
        g_top = templ;
        std::atexit(remove_top);
        const fs::path work = fs::path(g_top) / kDepth;
        fs::create_directories(work);
        if (::chdir(work.c_str()) != 0) give_up("chdir");
    }
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(g_top))
        if (!entry.is_directory()) files.push_back(entry.path());
    for (const fs::path& f : files) fs::remove(f);
}

void write_file(const std::string& name, std::string_view bytes) {
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) give_up(name.c_str());
}

std::string read_file(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void use_built_screens() { ::setenv(screenfiles::kScreensVariable, TP_BUILT_SCREENS, 1); }

}  // namespace fuzz
