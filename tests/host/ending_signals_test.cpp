// An ending signal that comes while the end of a program writes its rescue copy: the
// copy is made whole and said once, then the signal ends the program.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <string_view>

#include "common/temp_folder.h"
#include "host/terminal_run.h"
#include "pc/program_exit.h"
#include "pc/rescue_copy.h"

namespace {

using namespace std::string_view_literals;
constexpr std::string_view kBytes = "the whole copy\0"sv;

// The signal arrives in the middle of the end's writing of the copy.
std::size_t fill_while_hung_up(std::span<std::uint8_t> out) noexcept {
    std::raise(SIGHUP);
    std::copy(kBytes.begin(), kBytes.end(), out.begin());
    return kBytes.size();
}

struct End {
    int signal = 0;
    std::string err;
};

// run_main in a child, its output a byte stream, its error output read back.
End run_main_in_child(const std::function<void()>& program) {
    int fds[2];
    if (::pipe(fds) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int null = ::open("/dev/null", O_RDWR);
        ::dup2(null, STDIN_FILENO);
        ::dup2(null, STDOUT_FILENO);
        ::dup2(fds[1], STDERR_FILENO);
        ::close(fds[0]);
        std::signal(SIGHUP, SIG_DFL);
        ::_exit(host::run_main(program));
    }
    ::close(fds[1]);
    End end;
    char buf[512];
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) end.err.append(buf, static_cast<std::size_t>(n));
    ::close(fds[0]);
    int status = 0;
    if (::waitpid(pid, &status, 0) == pid && WIFSIGNALED(status)) end.signal = WTERMSIG(status);
    return end;
}

TEST(EndingSignals, ASignalWhileTheEndWritesTheCopyWaitsForItWhole) {
    for (const bool fatal : {true, false}) {
        SCOPED_TRACE(fatal ? "a fatal end" : "an exit");
        testsupport::TempFolder folder;
        const End end = run_main_in_child([&] {
            pc::keep_rescue_copy("W.save", ".vrm", "probe: the work", fill_while_hung_up);
            if (fatal) pc::fatal("THE END");
        });
        EXPECT_EQ(end.signal, SIGHUP);
        EXPECT_EQ(end.err, "probe: the work was saved in W.save.vrm\n") << "said once";
        EXPECT_EQ(folder.read("W.save.vrm"), kBytes);
        EXPECT_EQ(folder.names(), std::vector<std::string>{"W.save.vrm"});
    }
}

}  // namespace
