// Nothing typed is lost: the built painter ended by a signal or a fatal error on either
// host leaves its unsaved design as DEMO.save.vrm and says so on the given-back
// terminal; a signal ignored when a program starts stays ignored; no temporary file
// outlives a kill.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <thread>

#include "common/child.h"
#include "common/escaped.h"
#include "common/program_run.h"
#include "common/temp_folder.h"
#include "pty_terminal.h"
#include "terminal_checks.h"

namespace {

using e2e::after;
using e2e::kRmcup;
using e2e::tail;
using testsupport::escaped;

const std::string kSaved = "painter: the design was saved in ";

// The screen image of a design that is blank in 07h but for text from row 1, column 1.
std::string typed_image(std::string_view row1, std::uint8_t border = 7) {
    std::string s = {0, 1, 80, 1, 24, static_cast<char>(border)};
    for (int i = 0; i < 80 * 24; ++i) {
        s += i < static_cast<int>(row1.size()) ? row1[static_cast<std::size_t>(i)] : ' ';
        s += '\x07';
    }
    return s;
}

// A small dBASE III file of one character field, NAME, and no records.
std::string small_dbf() {
    std::string s(32, '\0');
    s[0] = 0x03;
    s[8] = 32 + 32 + 1;  // the header's length
    s[10] = 1 + 10;      // a record's: the deletion flag and the field
    std::string field(32, '\0');
    field.replace(0, 4, "NAME");
    field[11] = 'C';
    field[16] = 10;
    return s + field + '\x0d';
}

// The painter's temporary files in the folder: .DEMO.suffix.XXXXXX.
std::vector<std::string> temporary_files(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        if (const std::string name = e.path().filename().string(); name.starts_with(".DEMO.")) names.push_back(name);
    return names;
}

// Waits until a temporary file is there (within a generous time).
bool temporary_file_made(const std::string& folder) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (temporary_files(folder).empty())
        if (std::chrono::steady_clock::now() > deadline) return false;
    return true;
}

void in_the_child() {
    ::unsetenv("TEXTPAINTER_SCREENS");
    ::unsetenv("COMSPEC");
}

// Reads the painter's byte stream until it has placed the cursor at `where` (within a
// generous time): the keys before are done and it waits for the next.
bool waits_at(testsupport::RunningProgram& painter, const std::string& where) {
    std::string out;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (out.find(where) == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        pollfd p{painter.stdout_fd(), POLLIN, 0};
        if (::poll(&p, 1, 100) <= 0) continue;
        char buf[256];
        const ssize_t n = ::read(painter.stdout_fd(), buf, sizeof buf);
        if (n <= 0) break;
        out.append(buf, static_cast<std::size_t>(n));
    }
    return out.find(where) != std::string::npos;
}

// The ending signals a user sends, and two that a crash raises.
constexpr int kEndings[] = {SIGHUP, SIGTERM, SIGINT, SIGQUIT, SIGABRT, SIGSEGV};

// The painter on a pseudo-terminal in a folder, past its title.
class PainterOnATerminal {
public:
    explicit PainterOnATerminal(const testsupport::TempFolder& folder, const std::string& name = "DEMO",
                                std::vector<std::string> argv = {})
        : term_(tp::PtyOptions{argv.empty() ? std::vector<std::string>{PAINTER, name} : argv,
                               {"LANG=C.UTF-8", "TEXTPAINTER_SCREENS", "COMSPEC"},
                               folder.path()}) {}

    tp::PtyTerminal& term() { return term_; }
    const tp::VtermScreen& screen() const { return term_.screen(); }

    bool editing() {
        term_.send(" ");
        return term_.wait_until([&] { return screen().row_text(25).starts_with("ESC for MENU"); });
    }
    bool typed(const std::string& text) {
        term_.send(text);
        const bool shown = term_.wait_until([&] { return screen().row_text(1) == text; });
        term_.settle();  // the whole frame out, so that the signal does not cut into it
        return shown;
    }
    // Ended by the signal sent to the painter.
    bool ended_by(int sig) {
        term_.kill(sig);
        const auto status = term_.wait_exit();
        return status && WIFSIGNALED(*status) && WTERMSIG(*status) == sig;
    }
    // What the painter said after it gave the terminal back.
    std::string said_after_restoring() const { return after(term_.output(), kRmcup); }

private:
    tp::PtyTerminal term_;
};

TEST(Rescue, EachEndingSignalOnTheTerminalLeavesTheTypedDesign) {
    for (const int sig : kEndings) {
        SCOPED_TRACE(strsignal(sig));
        testsupport::TempFolder folder;
        PainterOnATerminal painter(folder);
        ASSERT_TRUE(painter.editing()) << painter.screen().screen_text();
        ASSERT_TRUE(painter.typed("Hello")) << painter.screen().screen_text();
        EXPECT_TRUE(painter.ended_by(sig));
        EXPECT_EQ(escaped(folder.read("DEMO.save.vrm")), escaped(typed_image("Hello")));
        EXPECT_NE(painter.said_after_restoring().find(kSaved + "DEMO.save.vrm"), std::string::npos)
            << tail(painter.term().output());
        EXPECT_TRUE(painter.term().screen_contains(kSaved + "DEMO.save.vrm")) << painter.screen().screen_text();
        EXPECT_FALSE(painter.screen().alt_screen());
        EXPECT_FALSE(folder.exists("DEMO.vrm")) << "a rescue never writes the design's own file";
    }
}

TEST(Rescue, EachEndingSignalWithoutATerminalLeavesTheTypedDesign) {
    for (const int sig : kEndings) {
        SCOPED_TRACE(strsignal(sig));
        testsupport::TempFolder folder;
        testsupport::RunningProgram painter({PAINTER, "DEMO"}, [] {
            in_the_child();
            const rlimit no_core{0, 0};  // the folder holds the copy alone
            ::setrlimit(RLIMIT_CORE, &no_core);
        });
        // The stream goes out as it is written, before the key's step is kept: the Right
        // key after "Hi" shows that the step of the "i" is over.
        painter.send(std::string(" Hi\0M", 5));
        ASSERT_TRUE(waits_at(painter, "\x1b[1;4H"));
        painter.kill(sig);
        const auto end = painter.wait();
        EXPECT_EQ(end.signal, sig) << end.err;
        EXPECT_EQ(end.err, kSaved + "DEMO.save.vrm\n");
        EXPECT_EQ(escaped(folder.read("DEMO.save.vrm")), escaped(typed_image("Hi")));
        EXPECT_EQ(folder.names(), std::vector<std::string>{"DEMO.save.vrm"});
    }
}

TEST(Rescue, NothingChangedLeavesNothing) {
    testsupport::TempFolder folder;
    PainterOnATerminal painter(folder);
    ASSERT_TRUE(painter.editing()) << painter.screen().screen_text();
    painter.term().send("\x1b[B\x1b[C");
    ASSERT_TRUE(painter.term().wait_until([&] { return painter.screen().cursor().row == 2; }));
    painter.term().settle();
    EXPECT_TRUE(painter.ended_by(SIGHUP));
    EXPECT_EQ(folder.names(), std::vector<std::string>{});
    EXPECT_EQ(painter.term().output().find("painter:"), std::string::npos) << tail(painter.term().output());
}

TEST(Rescue, TheNextFreeNameAndItOpensAsADesign) {
    testsupport::TempFolder folder;
    folder.write("DEMO.save.vrm", "an older rescue");
    {
        PainterOnATerminal painter(folder);
        ASSERT_TRUE(painter.editing()) << painter.screen().screen_text();
        ASSERT_TRUE(painter.typed("Hello"));
        EXPECT_TRUE(painter.ended_by(SIGTERM));
        EXPECT_NE(painter.said_after_restoring().find(kSaved + "DEMO.save.1.vrm"), std::string::npos)
            << tail(painter.term().output());
    }
    EXPECT_EQ(folder.read("DEMO.save.vrm"), "an older rescue");
    EXPECT_EQ(escaped(folder.read("DEMO.save.1.vrm")), escaped(typed_image("Hello")));

    PainterOnATerminal opened(folder, "DEMO.save.1");
    ASSERT_TRUE(opened.editing()) << opened.screen().screen_text();
    EXPECT_EQ(opened.screen().row_text(1), "Hello");
    EXPECT_TRUE(opened.screen().row_text(25).starts_with("ESC for MENU, FILE:DEMO.save.1 GRAPH:OFF"))
        << opened.screen().row_text(25);
    EXPECT_TRUE(opened.ended_by(SIGTERM));
    EXPECT_FALSE(folder.exists("DEMO.save.1.save.vrm")) << "opened and left unchanged";
}

// A folder the painter cannot write in: the copy goes to the user's state folder, made
// for it, and the line names that place and why not beside the design; opened from
// there, it is the design. Run as a user without root's rights, whom permissions bind.
TEST(Rescue, AFolderWithoutTheRightToWriteSendsTheCopyToTheStateFolder) {
    testsupport::TempFolder folder;
    testsupport::TempFolder state_home;  // the folder the test stands in from here on
    ASSERT_EQ(::chmod(folder.path().c_str(), 0755), 0);
    ASSERT_EQ(::chmod(state_home.path().c_str(), 0777), 0);
    const std::string state = state_home.path() + "/textpainter";
    testsupport::RunningProgram painter({PAINTER, folder.path() + "/DEMO"}, [&] {
        in_the_child();
        ::setenv("XDG_STATE_HOME", state_home.path().c_str(), 1);
        if (!testsupport::become_unprivileged()) ::_exit(99);
    });
    painter.send(std::string(" Hi\0M", 5));
    ASSERT_TRUE(waits_at(painter, "\x1b[1;4H"));
    painter.kill(SIGTERM);
    const auto end = painter.wait();
    EXPECT_EQ(end.signal, SIGTERM) << end.err;
    EXPECT_EQ(end.err, kSaved + state + "/DEMO.save.vrm (" + folder.path() + "/DEMO.save.vrm: Permission denied)\n");
    EXPECT_EQ(folder.names(), std::vector<std::string>{});
    ASSERT_TRUE(std::filesystem::exists(state + "/DEMO.save.vrm"));
    EXPECT_EQ(escaped(state_home.read("textpainter/DEMO.save.vrm")), escaped(typed_image("Hi")));

    PainterOnATerminal opened(state_home, state + "/DEMO.save");
    ASSERT_TRUE(opened.editing()) << opened.screen().screen_text();
    EXPECT_EQ(opened.screen().row_text(1), "Hi");
    EXPECT_TRUE(opened.ended_by(SIGTERM));
}

// A fatal end keeps its message and its status; the line about the copy follows it.
TEST(Rescue, AFatalEndStaysAsItIsAndTheCopyFollowsItsMessage) {
    const std::string fatal = "\nABORT:- \nERROR READING <MENU.vrm> \n";
    {
        SCOPED_TRACE("no terminal");
        testsupport::TempFolder folder;
        folder.write("MENU.vrm", "");
        const auto r = testsupport::run_program({PAINTER, "DEMO"}, " Hello\x1b", in_the_child);
        EXPECT_EQ(r.status, 255);
        EXPECT_EQ(r.err, fatal + kSaved + "DEMO.save.vrm\n");
        EXPECT_EQ(escaped(folder.read("DEMO.save.vrm")), escaped(typed_image("Hello")));
    }
    {
        SCOPED_TRACE("a terminal");
        testsupport::TempFolder folder;
        folder.write("MENU.vrm", "");
        PainterOnATerminal painter(folder);
        ASSERT_TRUE(painter.editing()) << painter.screen().screen_text();
        ASSERT_TRUE(painter.typed("Hello"));
        painter.term().send("\x1b");
        const auto status = painter.term().wait_exit();
        ASSERT_TRUE(status && WIFEXITED(*status));
        EXPECT_EQ(WEXITSTATUS(*status), 255);
        const std::string said = painter.said_after_restoring();
        const auto message = said.find("ERROR READING <MENU.vrm>");
        ASSERT_NE(message, std::string::npos) << tail(said);
        EXPECT_GT(said.find(kSaved + "DEMO.save.vrm"), message) << tail(said);
        EXPECT_EQ(escaped(folder.read("DEMO.save.vrm")), escaped(typed_image("Hello")));
    }
}

// Killed while the dBASE command waits for the field choice, its format file not yet
// in place: only the copy of the design stays.
TEST(Rescue, NoTemporaryFileOutlivesAKillOnEitherHost) {
    for (const bool terminal : {true, false}) {
        for (const int sig : {SIGTERM, SIGHUP}) {
            SCOPED_TRACE(std::string(terminal ? "a terminal, " : "no terminal, ") + strsignal(sig));
            testsupport::TempFolder folder;
            folder.write("CUST.DBF", small_dbf());
            if (terminal) {
                PainterOnATerminal painter(folder);
                ASSERT_TRUE(painter.editing()) << painter.screen().screen_text();
                ASSERT_TRUE(painter.typed("Hi"));
                painter.term().send("\x1b");  // a lone Esc, then the dBASE command
                ASSERT_TRUE(painter.term().wait_until([&] { return painter.screen().row_text(25).starts_with("CURSOR KEYS"); }));
                painter.term().send("f\r\r\r");  // the command, the database, no index
                ASSERT_TRUE(temporary_file_made(folder.path())) << painter.screen().screen_text();
                EXPECT_TRUE(painter.ended_by(sig));
                EXPECT_NE(painter.said_after_restoring().find(kSaved + "DEMO.save.vrm"), std::string::npos);
            } else {
                testsupport::RunningProgram painter({PAINTER, "DEMO"}, in_the_child);
                painter.send(" Hi\x1b" "f\r\r\r");
                ASSERT_TRUE(temporary_file_made(folder.path()));
                painter.kill(sig);
                const auto end = painter.wait();
                EXPECT_EQ(end.signal, sig) << end.err;
                EXPECT_EQ(end.err, kSaved + "DEMO.save.vrm\n");
            }
            EXPECT_EQ(temporary_files(folder.path()), std::vector<std::string>{});
            EXPECT_FALSE(folder.exists("DEMO.FMT"));
            EXPECT_EQ(escaped(folder.read("DEMO.save.vrm")), escaped(typed_image("Hi")));
        }
    }
}

// As nohup starts a program (a hang-up ignored), or a shell its background jobs (an
// interrupt and a quit ignored): the program's own handling keeps them ignored.
TEST(Rescue, SignalsIgnoredAtTheStartStayIgnoredWithoutATerminal) {
    struct Case {
        const char* name;
        std::vector<int> ignored;
    };
    const Case cases[] = {{"nohup", {SIGHUP}}, {"a background job", {SIGINT, SIGQUIT}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempFolder folder;
        testsupport::RunningProgram painter({PAINTER, "DEMO"}, [&] {
            in_the_child();
            for (const int sig : c.ignored) ::signal(sig, SIG_IGN);
        });
        painter.send(" Hi");
        // Typed and waiting for the next key: the cursor placed behind the text.
        ASSERT_TRUE(waits_at(painter, "\x1b[1;3H"));
        for (const int sig : c.ignored) painter.kill(sig);
        painter.close_input();  // then the keys run out
        const auto end = painter.wait();
        EXPECT_EQ(end.signal, 0) << strsignal(end.signal);
        EXPECT_EQ(end.status, 255);
        EXPECT_EQ(end.err, "\nABORT:- \nEND OF KEYBOARD INPUT\n" + kSaved + "DEMO.save.vrm\n");
    }
}

TEST(Rescue, AHangUpIgnoredAtTheStartStaysIgnoredOnTheTerminal) {
    testsupport::TempFolder folder;
    PainterOnATerminal painter(folder, "", {"/bin/sh", "-c", "trap '' HUP; exec \"$0\" DEMO", PAINTER});
    ASSERT_TRUE(painter.editing()) << painter.screen().screen_text();
    ASSERT_TRUE(painter.typed("Hi"));
    painter.term().kill(SIGHUP);
    painter.term().send("!");
    EXPECT_TRUE(painter.term().wait_until([&] { return painter.screen().row_text(1) == "Hi!"; }))
        << "still there: " << painter.screen().screen_text();
    EXPECT_TRUE(painter.ended_by(SIGTERM));
    EXPECT_EQ(escaped(folder.read("DEMO.save.vrm")), escaped(typed_image("Hi!")));
}

// nohup vrmexport ... | a reader that takes its time: the hang-up finds it blocked on
// the full pipe, and it writes the whole page once the reader reads.
TEST(Rescue, VrmexportStartedByNohupOutlivesTheHangUp) {
    const std::vector<std::string> argv = {VRMEXPORT, SAMPLE_DESIGN, "--format", "html"};
    const auto whole = testsupport::run_program(argv);
    ASSERT_EQ(whole.status, 0) << whole.err;
    constexpr int kPipeBytes = 4096;
    ASSERT_GT(whole.out.size(), static_cast<std::size_t>(kPipeBytes)) << "more than the pipe holds";

    testsupport::RunningProgram exporter(argv, [] {
        ::signal(SIGHUP, SIG_IGN);
        ::fcntl(STDOUT_FILENO, F_SETPIPE_SZ, kPipeBytes);
    });
    int waiting = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (waiting < kPipeBytes && std::chrono::steady_clock::now() < deadline) {
        ::ioctl(exporter.stdout_fd(), FIONREAD, &waiting);
        std::this_thread::yield();
    }
    ASSERT_EQ(::fcntl(exporter.stdout_fd(), F_GETPIPE_SZ), kPipeBytes);
    ASSERT_EQ(waiting, kPipeBytes) << "the pipe is full";
    ASSERT_TRUE(exporter.running()) << "and the rest waits to be written";
    exporter.kill(SIGHUP);
    const auto end = exporter.wait();
    EXPECT_EQ(end.signal, 0) << strsignal(end.signal);
    EXPECT_EQ(end.status, 0) << end.err;
    EXPECT_EQ(end.out, whole.out);
}

}  // namespace
