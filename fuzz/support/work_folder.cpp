/*
 * Keeps one temporary folder per process and reads and writes files in it. fresh_work_folder must
 * run first: it sets g_folder and the current folder, on which the relative names of the other
 * functions depend.
 */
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

std::string g_folder;

void remove_folder() {
    // The error_code overload reports a failed removal without throwing, which in an exit handler
    // would terminate the process.
    std::error_code ec;
    if (!g_folder.empty()) fs::remove_all(g_folder, ec);
}

[[noreturn]] void give_up(const char* what) {
    std::perror(what);
    std::abort();
}

}  // namespace

void fresh_work_folder() {
    if (g_folder.empty()) {
        std::string templ = (fs::temp_directory_path() / "tp-fuzz-XXXXXX").string();
        if (::mkdtemp(templ.data()) == nullptr) give_up("mkdtemp");
        g_folder = templ;
        std::atexit(remove_folder);
        if (::chdir(g_folder.c_str()) != 0) give_up("chdir");
    }
    // Paths are collected before removal, since deleting entries during the iteration could
    // disturb it. Subfolders stay, emptied of their files.
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(g_folder))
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
    // A file that does not open gives an empty string, just as an empty file does.
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> file_names() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(g_folder)) names.push_back(entry.path().filename().string());
    return names;
}

void use_built_screens() { ::setenv(screenfiles::kScreensVariable, TP_BUILT_SCREENS, 1); }

}  // namespace fuzz
