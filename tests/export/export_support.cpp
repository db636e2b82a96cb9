#include "export_support.h"

#include "common/child.h"

#include <fcntl.h>
#include <poll.h>
#include <png.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace export_test {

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
    for (const char ch : cp437) s.set(row, col++, pc::Cell{static_cast<std::uint8_t>(ch), attr});
}

std::string vrm_of(const exporter::ScreenCells& s, std::uint8_t border) {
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
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return std::nullopt;
    image.format = PNG_FORMAT_RGB;
    Decoded d;
    d.width = static_cast<int>(image.width);
    d.height = static_cast<int>(image.height);
    d.rgb.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, d.rgb.data(), 0, nullptr)) return std::nullopt;
    return d;
}

namespace {

void drain(int out_fd, int err_fd, std::string& out, std::string& err) {
    pollfd fds[2] = {{out_fd, POLLIN, 0}, {err_fd, POLLIN, 0}};
    int open = 2;
    char buf[65536];
    while (open > 0) {
        if (::poll(fds, 2, -1) < 0) break;
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            const ssize_t n = ::read(fds[i].fd, buf, sizeof buf);
            if (n <= 0) {
                ::close(fds[i].fd);
                fds[i].fd = -1;
                --open;
            } else {
                (i == 0 ? out : err).append(buf, static_cast<std::size_t>(n));
            }
        }
    }
}

}  // namespace

Outcome vrmexport(const std::vector<std::string>& args, const RunOptions& options) {
    int out_pipe[2], err_pipe[2];
    Outcome run;
    if (::pipe(out_pipe) != 0 || ::pipe(err_pipe) != 0) return run;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(out_pipe[1], 1);
        ::dup2(err_pipe[1], 2);
        ::close(out_pipe[0]);
        ::close(err_pipe[0]);
        ::close(out_pipe[1]);
        ::close(err_pipe[1]);
        for (const std::string& name : options.unset) ::unsetenv(name.c_str());
        for (const std::string& e : options.env) ::putenv(const_cast<char*>(e.c_str()));
        if (options.file_size_limit >= 0) {
            std::signal(SIGXFSZ, SIG_DFL);  // vrmexport itself must turn it into a failed write
            const rlimit limit{static_cast<rlim_t>(options.file_size_limit), static_cast<rlim_t>(options.file_size_limit)};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        if (options.unprivileged && !testsupport::become_unprivileged()) ::_exit(126);
        std::vector<char*> argv{const_cast<char*>(VRMEXPORT)};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(VRMEXPORT, argv.data());
        ::_exit(127);
    }
    ::close(out_pipe[1]);
    ::close(err_pipe[1]);
    drain(out_pipe[0], err_pipe[0], run.out, run.err);
    int status = 0;
    ::waitpid(pid, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace export_test
