// The one handler of the ending signals: a signal that comes while the end of a
// program writes its rescue copy and its message finds both whole and says each once;
// a stack overflow still leaves the copy; a command started by the program never runs
// the program's handlers, however soon a signal reaches it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <string_view>

#include "common/child.h"
#include "common/temp_folder.h"
#include "host/ending_signals.h"
#include "host/process.h"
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
        EXPECT_EQ(end.err, std::string(fatal ? "\nABORT:- THE END\n" : "") + "probe: the work was saved in W.save.vrm\n")
            << "the message and the line, each said once";
        EXPECT_EQ(folder.read("W.save.vrm"), kBytes);
        EXPECT_EQ(folder.names(), std::vector<std::string>{"W.save.vrm"});
    }
}

std::size_t fill_whole(std::span<std::uint8_t> out) noexcept {
    std::copy(kBytes.begin(), kBytes.end(), out.begin());
    return kBytes.size();
}

volatile bool g_deeper = true;

// Calls itself until the stack is gone.
[[gnu::noinline]] int deeper(int n) {
    volatile char room[512];
    room[0] = static_cast<char>(n);
    if (!g_deeper) return room[0];
    return deeper(n + 1) + room[0];
}

TEST(EndingSignals, AStackOverflowStillLeavesTheCopy) {
    testsupport::TempFolder folder;
    const End end = run_main_in_child([] {
        pc::keep_rescue_copy("W.save", ".vrm", "probe: the work", fill_whole);
        deeper(0);
    });
    EXPECT_EQ(end.signal, SIGSEGV);
    EXPECT_EQ(end.err, "probe: the work was saved in W.save.vrm\n");
    EXPECT_EQ(folder.read("W.save.vrm"), kBytes);
}

// A signal in the child between its fork and its exec, sent at once from the fork's
// own hook: the program's handler would write a rescue copy there and say so.
void signal_the_child() { std::raise(SIGUSR1); }

TEST(EndingSignals, ACommandNeverRunsTheProgramsHandlers) {
    testsupport::TempFolder folder;
    const auto said = testsupport::in_child([] {
        const int err = ::open("err", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(err, STDERR_FILENO);
        const host::EndingSignals ending;
        std::signal(SIGPIPE, SIG_IGN);
        pc::keep_rescue_copy("W.save", ".vrm", "probe: the work", fill_whole);
        // What the command finds: nothing held, nothing ignored that the program ignores.
        const int quiet = host::spawn_and_wait("/bin/sh", "grep -E '^Sig(Blk|Ign)' /proc/self/status > dispositions");
        ::pthread_atfork(nullptr, nullptr, signal_the_child);
        const int status = host::spawn_and_wait("/bin/sh", "exit 3");
        pc::drop_rescue_copy();
        return std::to_string(quiet) + " " + std::to_string(status);
    });
    ASSERT_TRUE(said.has_value());
    EXPECT_EQ(*said, "0 " + std::to_string(128 + SIGUSR1)) << "the signal's default ended the child";
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"dispositions", "err"})) << "no copy written by the child";
    EXPECT_EQ(folder.read("err"), "");
    EXPECT_EQ(folder.read("dispositions"), "SigBlk:\t0000000000000000\nSigIgn:\t0000000000000000\n");
}

}  // namespace
