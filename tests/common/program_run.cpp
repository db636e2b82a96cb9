/*
 * Starts a program with three pipes in place of its standard streams and keeps the parent's ends
 * and the process id in one object, where -1 marks what is closed or already reaped. A test may
 * send input, signal the program or ask whether it runs, and then wait collects the output and the
 * exit status. After wait the object is spent: the pipes are closed and the id forgotten, so the
 * destructor finds nothing to do. run_program is the short form, start and wait in one call.
 */
#include "common/program_run.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <fstream>
#include <iterator>

namespace testsupport {

ProgramRun run_program(const std::vector<std::string>& argv, std::string_view input,
                       const std::function<void()>& before_exec) {
    RunningProgram program(argv, before_exec);
    RunningProgram::End end = program.wait(input);
    // The signal is dropped here; a program ended by one shows only as status -1.
    return ProgramRun{end.status, std::move(end.out), std::move(end.err)};
}

RunningProgram::RunningProgram(const std::vector<std::string>& argv, const std::function<void()>& before_exec) {
    int in[2], out[2], err[2];
    if (::pipe(in) != 0 || ::pipe(out) != 0 || ::pipe(err) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
        ::dup2(in[0], 0);
        ::dup2(out[1], 1);
        ::dup2(err[1], 2);
        // The originals must go too: a child still holding the write end of its own input would
        // never see that input end.
        for (const int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) ::close(fd);
        if (before_exec) before_exec();
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        // execv finds the end of the arguments by this null pointer.
        args.push_back(nullptr);
        ::execv(args[0], args.data());
        ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    ::close(err[1]);
    in_ = in[1];
    out_ = out[0];
    err_ = err[0];
}

RunningProgram::~RunningProgram() {
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    for (const int fd : {in_, out_, err_})
        if (fd >= 0) ::close(fd);
}

void RunningProgram::send(std::string_view bytes) {
    // A program that ended early must not end the test.
    struct sigaction ignore {}, old {};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGPIPE, &ignore, &old);
    // A pipe may take only part of the bytes, so the rest is offered again until nothing is left
    // or a write fails.
    while (!bytes.empty() && in_ >= 0) {
        const ssize_t n = ::write(in_, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    ::sigaction(SIGPIPE, &old, nullptr);
}

void RunningProgram::close_input() {
    if (in_ >= 0) ::close(in_);
    // With -1 here a second call, a later send and the destructor leave the descriptor alone.
    in_ = -1;
}

void RunningProgram::kill(int sig) {
    if (pid_ > 0) ::kill(pid_, sig);
}

bool RunningProgram::running() const {
    if (pid_ <= 0) return false;
    std::ifstream in("/proc/" + std::to_string(pid_) + "/stat");
    const std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The state letter stands two places after the bracket that closes the program's name. The
    // last bracket is sought because the name may hold brackets itself: in "812 (prog) S 1" it is
    // at 9 and the S at 11.
    const auto p = stat.rfind(')');
    return p != std::string::npos && p + 2 < stat.size() && stat[p + 2] != 'Z' && stat[p + 2] != 'X';
}

RunningProgram::End RunningProgram::wait(std::string_view input) {
    End end;
    // A program that ends before reading all its input must not end the test.
    struct sigaction ignore {}, old {};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGPIPE, &ignore, &old);
    std::array<pollfd, 3> fds{{{in_, POLLOUT, 0}, {out_, POLLIN, 0}, {err_, POLLIN, 0}}};
    if (input.empty()) close_input();
    // close_input may just have set in_ to -1, and poll passes over an entry with a negative
    // descriptor.
    fds[0].fd = in_;
    std::string* const sinks[] = {nullptr, &end.out, &end.err};
    while (fds[0].fd >= 0 || fds[1].fd >= 0 || fds[2].fd >= 0) {
        if (::poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        if (fds[0].fd >= 0 && fds[0].revents != 0) {
            const ssize_t n = ::write(fds[0].fd, input.data(), input.size());
            if (n > 0) input.remove_prefix(static_cast<std::size_t>(n));
            if (n < 0 || input.empty()) {
                close_input();
                fds[0].fd = -1;
            }
        }
        for (std::size_t i = 1; i < fds.size(); ++i) {
            // Any event counts, not only POLLIN: a closed pipe may report just POLLHUP, and the
            // read below must still meet its end.
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            char buf[4096];
            const ssize_t n = ::read(fds[i].fd, buf, sizeof buf);
            if (n < 0 && errno == EINTR) continue;
            if (n > 0) {
                sinks[i]->append(buf, static_cast<std::size_t>(n));
            } else {
                ::close(fds[i].fd);
                fds[i].fd = -1;
            }
        }
    }
    ::sigaction(SIGPIPE, &old, nullptr);
    // The loop closed these itself; the destructor must not close the numbers again, as they may
    // belong to another file by then.
    out_ = err_ = -1;
    close_input();
    int status = 0;
    if (pid_ > 0 && ::waitpid(pid_, &status, 0) == pid_) {
        if (WIFEXITED(status)) end.status = WEXITSTATUS(status);
        if (WIFSIGNALED(status)) end.signal = WTERMSIG(status);
    }
    // The process is reaped and its id may be given out again, so neither kill nor the destructor
    // may signal it.
    pid_ = -1;
    return end;
}

}  // namespace testsupport
