// A fresh folder that a test works in: the process's current folder while it lives.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return path_; }
    void write(const std::string& name, std::string_view bytes) const;
    std::string read(const std::string& name) const;
    bool exists(const std::string& name) const;
    // The names of what the folder holds, sorted.
    std::vector<std::string> names() const;

private:
    std::string path_;
    std::string previous_;
};

}  // namespace testsupport
