/*
 * Makes a uniquely named folder under the system's temporary folder, moves the process into it,
 * and on destruction moves back and deletes it with its contents. The current folder belongs to
 * the whole process, so objects that overlap must end in the reverse order of their making.
 */
#include "common/temp_folder.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace testsupport {

TempFolder::TempFolder() {
    std::array<char, 4096> cwd{};
    if (::getcwd(cwd.data(), cwd.size()) == nullptr) throw std::runtime_error("getcwd");
    previous_ = cwd.data();
    std::string tmpl = (std::filesystem::temp_directory_path() / "tp-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, so tmpl holds the real name afterwards.
    if (::mkdtemp(tmpl.data()) == nullptr) throw std::runtime_error("mkdtemp");
    path_ = tmpl;
    if (::chdir(path_.c_str()) != 0) throw std::runtime_error("chdir");
}

TempFolder::~TempFolder() {
    if (::chdir(previous_.c_str()) != 0) return;
    std::error_code ec;
    // A test may have taken away the owner's rights, without which the contents can't be deleted.
    // The error codes keep the destructor from throwing.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
}

void TempFolder::write(const std::string& name, std::string_view bytes) const {
    std::ofstream out(path_ + "/" + name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string TempFolder::read(const std::string& name) const {
    std::ifstream in(path_ + "/" + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    // A file that can't be opened gives an empty string, the same as an empty file.
    return s.str();
}

bool TempFolder::exists(const std::string& name) const { return std::filesystem::exists(path_ + "/" + name); }

std::vector<std::string> TempFolder::names() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(path_)) names.push_back(e.path().filename().string());
    // A directory is listed in no fixed order.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace testsupport
