/*
 * Builds screen designs in memory, turns them into the bytes of a .vrm file, runs the exporter on
 * them and decodes the PNG pictures that come back. A test starts from a blank screen, puts text
 * into it and writes the result to a folder, from which the exporter reads it as a separate
 * process. Its environment, file size limit and user are set for that process alone.
 */
#include "export_support.h"

#include <png.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "common/child.h"

namespace export_test {

// Bit 0 is blue, bit 1 green, bit 2 red, each AAh, and bit 3 adds 55h to all three: 12 is FF5555.
// Colour 6 is the exception, with its green at 55h, which makes brown.
const std::array<Rgb, 16> kVga = {{
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
}};

std::string describe(Rgb c) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", c.r, c.g, c.b);
    return buf;
}

exporter::ScreenCells blank_screen() {
    exporter::ScreenCells s;
    s.cells.fill(pc::Cell{' ', 0x07});
    return s;
}

void put(exporter::ScreenCells& s, int row, int col, std::string_view cp437, std::uint8_t attr) {
    // The column only counts up and does not wrap, so the caller must keep the text within the
    // row.
    for (const char ch : cp437) s.set(row, col++, pc::Cell{static_cast<std::uint8_t>(ch), attr});
}

std::string vrm_of(const exporter::ScreenCells& s, std::uint8_t border) {
    // Six bytes of header, then character and attribute row by row: 3846 bytes in all.
    std::string out{0, 1, 80, 1, 24, static_cast<char>(border)};
    for (int r = 1; r <= 24; ++r)
        for (int c = 1; c <= 80; ++c) {
            out += static_cast<char>(s.at(r, c).ch);
            out += static_cast<char>(s.at(r, c).attr);
        }
    return out;
}

std::optional<Decoded> decode_png(std::string_view bytes) {
    png_image image;
    // libpng requires a cleared structure with its version set before the read begins.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return std::nullopt;
    // Set between the two read calls, so the pixels come out as three bytes each whatever the PNG
    // holds; Decoded::at counts on that.
    image.format = PNG_FORMAT_RGB;
    Decoded d;
    d.width = static_cast<int>(image.width);
    d.height = static_cast<int>(image.height);
    d.rgb.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, d.rgb.data(), 0, nullptr)) return std::nullopt;
    return d;
}

std::string find_on_path(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path != nullptr ? path : "");
    for (std::string dir; std::getline(dirs, dir, ':');) {
        const std::string candidate = dir + "/" + program;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return {};
}

Outcome vrmexport(const std::vector<std::string>& args, const RunOptions& options) {
    std::vector<std::string> argv{VRMEXPORT};
    argv.insert(argv.end(), args.begin(), args.end());
    return testsupport::run_program(argv, {}, [&] {
        // Names are removed before others are added, so a name in both lists ends up set.
        for (const std::string& name : options.unset) ::unsetenv(name.c_str());
        // putenv keeps the pointer and copies nothing, so the strings in options must live until
        // the program is started.
        for (const std::string& e : options.env) ::putenv(const_cast<char*>(e.c_str()));
        if (options.file_size_limit >= 0) {
            std::signal(SIGXFSZ, SIG_DFL);  // vrmexport itself must turn it into a failed write
            const rlimit limit{static_cast<rlim_t>(options.file_size_limit), static_cast<rlim_t>(options.file_size_limit)};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        if (options.unprivileged && !testsupport::become_unprivileged()) ::_exit(126);
    });
}

}  // namespace export_test
