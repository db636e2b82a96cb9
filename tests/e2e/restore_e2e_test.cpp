// The terminal after screendemo and the painter: restored on every way out, its mouse
// reporting and the painter's bracketed paste off (its modes checked by `stty -a` run
// right after it on the same terminal), stopped and continued, in the foreground and
// the background, handed over to a command, and the plain byte stream when the output
// is no terminal.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "common/escaped.h"
#include "common/program_run.h"
#include "common/temp_folder.h"
#include "demo_terminal.h"
#include "terminal_checks.h"

namespace {

using e2e::after;
using e2e::DemoTerminal;
using e2e::expect_cooked_modes;
using e2e::kCnorm;
using e2e::kRmcup;
using e2e::kSmcup;
using e2e::tail;
using testsupport::escaped;

// Runs screendemo under a shell that prints the terminal's modes after it.
std::vector<std::string> with_stty_after(const std::string& between = "") {
    return {"/bin/sh", "-c", std::string("\"$0\"; echo STTY-FOLLOWS") + between + "; stty -a", SCREENDEMO};
}

// The process state letter from /proc (T: stopped).
char process_state(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto p = stat.rfind(')');
    return p == std::string::npos || p + 2 >= stat.size() ? '?' : stat[p + 2];
}

pid_t demo_pid(tp::PtyTerminal& t) {
    pid_t pid = -1;
    t.wait_until([&] {
        const auto kids = tp::child_pids(t.pid());
        if (!kids.empty()) pid = kids.front();
        return pid > 0;
    });
    return pid;
}

// The terminal no longer reports the mouse: the emulator's mode is off, and after the
// last time the program turned reporting on it turned off the SGR encoding too.
void expect_mouse_off(const tp::PtyTerminal& t) {
    EXPECT_EQ(t.screen().mouse_reports(), tp::MouseReports::none);
    const auto on = t.output().rfind("\x1b[?1000h");
    ASSERT_NE(on, std::string::npos) << "the mouse was never on";
    const std::string since = t.output().substr(on);
    EXPECT_NE(since.find("\x1b[?1000l"), std::string::npos) << tail(since);
    EXPECT_NE(since.find("\x1b[?1006l"), std::string::npos) << tail(since);
}

// The painter asked for bracketed paste, and turned it off after the last time it
// turned it on.
void expect_paste_off(const tp::PtyTerminal& t) {
    const auto on = t.output().rfind("\x1b[?2004h");
    ASSERT_NE(on, std::string::npos) << "bracketed paste was never on";
    EXPECT_NE(t.output().find("\x1b[?2004l", on), std::string::npos) << tail(t.output().substr(on));
}

void expect_normal_screen(DemoTerminal& demo) {
    EXPECT_FALSE(demo.screen().alt_screen());
    EXPECT_TRUE(demo.screen().cursor().visible);
    expect_mouse_off(demo.term());
}

TEST(DemoRestore, AfterQuit) {
    DemoTerminal demo({}, 25, 80, with_stty_after());
    ASSERT_TRUE(demo.wait_for_demo()) << demo.screen().screen_text();
    EXPECT_TRUE(demo.screen().alt_screen());
    EXPECT_EQ(demo.screen().mouse_reports(), tp::MouseReports::drags);
    demo.term().send("q");
    const auto status = demo.term().wait_exit();
    ASSERT_TRUE(status.has_value());
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
    expect_normal_screen(demo);
    const std::string end = after(demo.term().output(), kSmcup);
    EXPECT_NE(end.find(kRmcup), std::string::npos) << tail(end);
    EXPECT_NE(end.find(kCnorm), std::string::npos) << tail(end);
    EXPECT_NE(end.find("\x1b[?1l"), std::string::npos) << "keypad mode off: " << tail(end);
    expect_cooked_modes(after(demo.term().output(), "STTY-FOLLOWS"));
}

// Other terminal types: their terminfo strings go out as terminfo means them (padding
// such as vt100's "$<2>" is a delay, never text), and the terminal is restored with
// that type's own strings, as its terminfo entry gives them.
TEST(DemoRestore, StartAndQuitOnOtherTerminalTypes) {
    struct Case {
        const char* term;
        std::vector<std::string> restore;
    };
    const Case cases[] = {
        {"vt100", {"\x1b[m\x0f", "\x1b[?1l\x1b>"}},                        // sgr0, rmkx
        {"linux", {"\x1b[m\x0f", "\x1b[39;49m", "\x1b[?25h\x1b[?0c"}},     // sgr0, op, cnorm
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.term);
        DemoTerminal demo({std::string("TERM=") + c.term}, 25, 80, with_stty_after());
        ASSERT_TRUE(demo.wait_for_demo()) << demo.screen().screen_text();
        demo.term().settle();
        const std::size_t before = demo.term().output().size();
        demo.term().send("q");
        const auto status = demo.term().wait_exit();
        ASSERT_TRUE(status.has_value());
        EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
        const std::string& out = demo.term().output();
        const std::string program_out = out.substr(0, out.find("STTY-FOLLOWS"));
        EXPECT_EQ(program_out.find("$<"), std::string::npos) << tail(program_out);
        EXPECT_EQ(program_out.find("\x1b[?1000h"), std::string::npos) << "no mouse reports asked of a terminal without them";
        const std::string end = program_out.substr(std::min(before, program_out.size()));
        for (const std::string& s : c.restore)
            EXPECT_NE(end.find(s), std::string::npos) << escaped(s) << " missing from " << tail(end);
        EXPECT_TRUE(demo.screen().cursor().visible);
        expect_cooked_modes(after(out, "STTY-FOLLOWS"));
    }
}

TEST(DemoRestore, AfterEachFatalSignal) {
    for (const int sig : {SIGHUP, SIGSEGV, SIGTERM, SIGINT, SIGQUIT, SIGABRT}) {
        SCOPED_TRACE(strsignal(sig));
        DemoTerminal demo({}, 25, 80, with_stty_after());
        ASSERT_TRUE(demo.wait_for_demo()) << demo.screen().screen_text();
        demo.term().settle();
        const pid_t pid = demo_pid(demo.term());
        ASSERT_GT(pid, 0);
        ::kill(pid, sig);
        ASSERT_TRUE(demo.term().wait_exit().has_value());
        expect_normal_screen(demo);
        const std::string end = after(demo.term().output(), kSmcup);
        EXPECT_NE(end.find(kRmcup), std::string::npos) << tail(end);
        EXPECT_NE(end.find(kCnorm), std::string::npos) << tail(end);
        expect_cooked_modes(after(demo.term().output(), "STTY-FOLLOWS"));
    }
}

TEST(DemoRestore, StopRestoresAndContinueTakesBack) {
    // A shell with job control, so that the stop is real: it prints the modes while
    // the program is stopped, waits for a line, then brings it back with fg.
    DemoTerminal demo({}, 25, 80,
                      {"/bin/bash", "-c", "set -m; \"$0\"; echo STOPPED; stty -a; echo STTY-END; read line; fg; echo STTY-FOLLOWS; stty -a",
                       SCREENDEMO});
    ASSERT_TRUE(demo.wait_for_demo()) << demo.screen().screen_text();
    demo.term().settle();
    const pid_t pid = demo_pid(demo.term());
    ASSERT_GT(pid, 0);
    ::kill(pid, SIGTSTP);
    ASSERT_TRUE(demo.term().wait_until([&] { return demo.term().output().find("STTY-END") != std::string::npos; }))
        << tail(demo.term().output());
    EXPECT_EQ(process_state(pid), 'T');
    const std::string& out = demo.term().output();
    const std::string stopped = out.substr(out.find("STOPPED"));
    expect_cooked_modes(stopped.substr(0, stopped.find("STTY-END")));
    expect_mouse_off(demo.term());
    demo.term().send("\r");  // the shell reads a line, then brings the program back
    // Back in the foreground: the whole picture again, keys raw again.
    ASSERT_TRUE(demo.term().wait_until([&] { return demo.screen().alt_screen() && demo.wait_for_demo(); }))
        << demo.screen().screen_text();
    EXPECT_NE(demo.row_text(1).find("textpainter screen demo"), std::string::npos);
    EXPECT_EQ(demo.key_bytes("\x1bOB"), " Key bytes: 0 80");
    EXPECT_EQ(demo.screen().mouse_reports(), tp::MouseReports::drags) << "the mouse reported again";
    demo.term().send("q");
    ASSERT_TRUE(demo.term().wait_exit().has_value());
    expect_normal_screen(demo);
    expect_cooked_modes(after(demo.term().output(), "STTY-FOLLOWS"));
}

// The painter under a job-control shell, "Hello" typed, stopped and then continued in
// the background by `resume`; the shell then runs `then` after a line. The painter in
// raw mode reads Ctrl-Z as a key, so the stop is sent as a signal.
class BackgroundPainter {
public:
    BackgroundPainter(const std::string& resume, const std::string& then)
        : term_({{"/bin/bash", "-c",
                  "set -m; \"$0\" DEMO; echo STOPPED; read line; " + resume + "; echo CONTINUED; read line; " + then,
                  PAINTER},
                 {"LANG=C.UTF-8", "TEXTPAINTER_SCREENS", "COMSPEC"},
                 folder_.path()}) {}

    tp::PtyTerminal& term() { return term_; }
    pid_t pid() const { return pid_; }

    // Typed, stopped, continued in the background and stopped again there.
    void start() {
        const tp::VtermScreen& screen = term_.screen();
        term_.send(" ");  // past the title
        ASSERT_TRUE(term_.wait_until([&] { return screen.row_text(25).starts_with("ESC for MENU"); })) << screen.screen_text();
        term_.send("Hello");
        ASSERT_TRUE(term_.wait_until([&] { return screen.row_text(1) == "Hello"; })) << screen.screen_text();
        EXPECT_EQ(screen.up_arrow_bytes(), "\x1bOA");
        term_.settle();  // the whole frame out, so that the stop does not cut into it
        pid_ = demo_pid(term_);
        ASSERT_GT(pid_, 0);
        ::kill(pid_, SIGTSTP);
        ASSERT_TRUE(term_.wait_until([&] { return has("STOPPED"); })) << tail(term_.output());
        term_.send("\r");
        ASSERT_TRUE(term_.wait_until([&] { return has("CONTINUED"); })) << tail(term_.output());
        // Stopped once more, for the terminal; anything it sent on the way has come.
        ASSERT_TRUE(term_.wait_until([&] { return process_state(pid_) == 'T'; }));
        term_.settle();
    }

    bool has(const std::string& marker) const { return term_.output().find(marker) != std::string::npos; }

    // The shell's terminal as the stop left it: nothing of the painter's sent since.
    void expect_left_alone() {
        const tp::VtermScreen& screen = term_.screen();
        EXPECT_FALSE(screen.alt_screen()) << tail(term_.output());
        EXPECT_EQ(screen.up_arrow_bytes(), "\x1b[A") << "keypad mode off";
        EXPECT_TRUE(screen.cursor().visible);
        EXPECT_TRUE(term_.screen_contains("CONTINUED")) << screen.screen_text();
        const std::string since = after(term_.output(), "STOPPED");
        EXPECT_EQ(since.find(kSmcup), std::string::npos) << testsupport::escaped(since);
        EXPECT_EQ(since.find(kRmcup), std::string::npos) << testsupport::escaped(since);
    }

private:
    testsupport::TempFolder folder_;
    tp::PtyTerminal term_;
    pid_t pid_ = -1;
};

TEST(PainterRestore, ContinuedInTheBackgroundItWaitsForTheForeground) {
    for (const char* resume : {"bg", "kill -CONT %1"}) {
        SCOPED_TRACE(resume);
        BackgroundPainter painter(resume, "fg; echo STTY-FOLLOWS; stty -a");
        painter.start();
        painter.expect_left_alone();

        tp::PtyTerminal& term = painter.term();
        const tp::VtermScreen& screen = term.screen();
        term.send("\r");  // fg: the whole picture again
        ASSERT_TRUE(term.wait_until([&] {
            return screen.alt_screen() && screen.row_text(1) == "Hello" && screen.row_text(25).starts_with("ESC for MENU");
        })) << screen.screen_text();
        EXPECT_EQ(screen.up_arrow_bytes(), "\x1bOA");
        term.send("!");
        ASSERT_TRUE(term.wait_until([&] { return screen.row_text(1) == "Hello!"; })) << "keys raw again: " << screen.screen_text();

        ::kill(painter.pid(), SIGTERM);
        ASSERT_TRUE(term.wait_exit().has_value());
        EXPECT_FALSE(screen.alt_screen());
        expect_cooked_modes(after(term.output(), "STTY-FOLLOWS"));
    }
}

TEST(PainterRestore, KilledInTheBackgroundItLeavesTheTerminalAlone) {
    // kill sends SIGCONT after the SIGTERM to a stopped job.
    BackgroundPainter painter("bg", "kill %1; wait; echo STTY-FOLLOWS; stty -a");
    painter.start();
    painter.term().send("\r");
    const auto status = painter.term().wait_exit();
    ASSERT_TRUE(status.has_value()) << tail(painter.term().output());
    painter.expect_left_alone();
    expect_cooked_modes(after(painter.term().output(), "STTY-FOLLOWS"));
}

// The painter in a folder of its own under a shell that prints the terminal's modes
// after it, past its title.
class PainterRun {
public:
    PainterRun()
        : term_({{"/bin/sh", "-c", "\"$0\" DEMO; echo STTY-FOLLOWS; stty -a", PAINTER},
                 {"LANG=C.UTF-8", "TEXTPAINTER_SCREENS", "COMSPEC"},
                 folder_.path()}) {}

    tp::PtyTerminal& term() { return term_; }
    const testsupport::TempFolder& folder() const { return folder_; }

    bool editing() {
        term_.send(" ");
        return term_.wait_until([&] { return term_.screen().row_text(25).starts_with("ESC for MENU"); });
    }

    void expect_restored() {
        const tp::VtermScreen& screen = term_.screen();
        EXPECT_FALSE(screen.alt_screen());
        EXPECT_TRUE(screen.cursor().visible);
        EXPECT_EQ(screen.up_arrow_bytes(), "\x1b[A") << "keypad mode off";
        expect_mouse_off(term_);
        expect_paste_off(term_);
        expect_cooked_modes(after(term_.output(), "STTY-FOLLOWS"));
    }

private:
    testsupport::TempFolder folder_;
    tp::PtyTerminal term_;
};

TEST(PainterRestore, AfterEachFatalSignal) {
    for (const int sig : {SIGHUP, SIGSEGV, SIGTERM, SIGINT, SIGQUIT, SIGABRT}) {
        SCOPED_TRACE(strsignal(sig));
        PainterRun painter;
        ASSERT_TRUE(painter.editing()) << painter.term().screen().screen_text();
        EXPECT_EQ(painter.term().screen().mouse_reports(), tp::MouseReports::drags);
        painter.term().settle();
        const pid_t pid = demo_pid(painter.term());
        ASSERT_GT(pid, 0);
        ::kill(pid, sig);
        ASSERT_TRUE(painter.term().wait_exit().has_value());
        painter.expect_restored();
    }
}

TEST(PainterRestore, AfterAFatalMessage) {
    // A list screen of the user's own without its field list: the dBASE command's first
    // list ends the program.
    PainterRun painter;
    painter.folder().write("DBASEDBF.vrm", "x");
    ASSERT_TRUE(painter.editing()) << painter.term().screen().screen_text();
    EXPECT_EQ(painter.term().screen().mouse_reports(), tp::MouseReports::drags);
    painter.term().send("\x1b");
    ASSERT_TRUE(painter.term().wait_until([&] { return painter.term().screen().row_text(25).starts_with("CURSOR KEYS"); }));
    painter.term().send("f\r");
    ASSERT_TRUE(painter.term().wait_exit().has_value()) << painter.term().screen().screen_text();
    EXPECT_TRUE(painter.term().screen_contains("ABORT:-")) << painter.term().screen().screen_text();
    EXPECT_TRUE(painter.term().screen_contains("ERROR READING <DBASEDBF.")) << painter.term().screen().screen_text();
    painter.expect_restored();
}

TEST(DemoRestore, StopThatCannotStopStillGivesTheTerminalBack) {
    // Run straight on the terminal, the program's process group is orphaned: the
    // system discards the stop, and the program must go on with the terminal.
    DemoTerminal demo;
    ASSERT_TRUE(demo.wait_for_demo());
    demo.term().settle();
    const std::size_t before = demo.term().output().size();
    demo.term().kill(SIGTSTP);
    ASSERT_TRUE(demo.term().wait_until([&] {
        const std::string since = demo.term().output().substr(before);
        return since.find(kRmcup) != std::string::npos && since.find(kSmcup) != std::string::npos;
    }));
    EXPECT_EQ(demo.key_bytes("\x1bOD"), " Key bytes: 0 75");
    EXPECT_TRUE(demo.screen().alt_screen());
    EXPECT_NE(demo.row_text(1).find("textpainter screen demo"), std::string::npos);
}

TEST(DemoRestore, CommandGetsTheTerminalAndItsOutputStaysUntilAKey) {
    DemoTerminal demo({"COMSPEC=/bin/sh"}, 25, 80, with_stty_after());
    ASSERT_TRUE(demo.wait_for_demo());
    demo.term().send("!");
    ASSERT_TRUE(demo.term().wait_until([&] { return demo.screen().screen_text().find("HIT ANY KEY TO CONTINUE") != std::string::npos; }))
        << demo.screen().screen_text();
    EXPECT_FALSE(demo.screen().alt_screen());
    expect_mouse_off(demo.term());
    const std::string text = demo.screen().screen_text();
    const auto output = text.find("Output of a command run through COMSPEC");
    ASSERT_NE(output, std::string::npos) << text;
    EXPECT_LT(output, text.find("HIT ANY KEY TO CONTINUE")) << "the prompt comes under the command's output";
    demo.term().send("x");
    ASSERT_TRUE(demo.term().wait_until([&] { return demo.screen().alt_screen(); }));
    ASSERT_TRUE(demo.term().wait_until([&] { return demo.row_text(1).find("textpainter screen demo") != std::string::npos; }));
    EXPECT_EQ(demo.key_bytes("\x1bOC"), " Key bytes: 0 77");  // raw keys again
    EXPECT_EQ(demo.screen().mouse_reports(), tp::MouseReports::drags);
    demo.term().send("q");
    ASSERT_TRUE(demo.term().wait_exit().has_value());
    expect_normal_screen(demo);
    expect_cooked_modes(after(demo.term().output(), "STTY-FOLLOWS"));
}

TEST(DemoRestore, KeysFromTheTerminalWhenTheStandardInputIsRedirected) {
    DemoTerminal demo({}, 25, 80, {"/bin/sh", "-c", "\"$0\" < /dev/null", SCREENDEMO});
    ASSERT_TRUE(demo.wait_for_demo()) << demo.screen().screen_text();
    EXPECT_EQ(demo.key_bytes("\x1b[Z"), " Key bytes: 0 15");
    demo.term().send("q");
    const auto status = demo.term().wait_exit();
    ASSERT_TRUE(status.has_value());
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
}

// An end no program path expects, an exception out of the program's body: its message
// comes after the terminal is given back, on either host.
TEST(RunMain, AnExceptionEndsWithItsMessageOnTheRestoredTerminal) {
    tp::PtyTerminal term({{"/bin/sh", "-c", "\"$0\"; echo STATUS=$?; echo STTY-FOLLOWS; stty -a", RUN_MAIN_PROBE}, {}, ""});
    ASSERT_TRUE(term.wait_exit().has_value()) << tail(term.output());
    const std::string& out = term.output();
    ASSERT_NE(out.find(kSmcup), std::string::npos) << "the terminal was taken: " << tail(out);
    const std::string end = after(out, kSmcup);
    const auto restored = end.find(kRmcup);
    const auto message = end.find("ABORT:- the probe's own failure");
    ASSERT_NE(message, std::string::npos) << tail(out);
    EXPECT_LT(restored, message) << tail(end);
    EXPECT_NE(out.find("STATUS=255"), std::string::npos);
    EXPECT_FALSE(term.screen().alt_screen());
    expect_cooked_modes(after(out, "STTY-FOLLOWS"));

    const auto piped = testsupport::run_program({RUN_MAIN_PROBE});
    EXPECT_EQ(piped.status, 255);
    EXPECT_EQ(piped.err, "\nABORT:- the probe's own failure\n");
    EXPECT_EQ(piped.out, "");
}

// A terminal type whose strings to leave the full-screen mode would not fit the room the
// handlers keep for them: the program ends at its start with a message, the terminal as
// it was, instead of restoring only part of it later.
TEST(RunMain, RestoreStringsTooLongForTheirRoomEndTheStart) {
    testsupport::TempFolder folder;
    folder.write("long.src", "longrestore|restore strings longer than any real terminal's,\n"
                             "\tsmcup=\\E[?1049h, rmcup=\\E[?1049l" + std::string(600, 'x') + ",\n"
                             "\tuse=xterm-256color,\n");
    ASSERT_EQ(std::system(("tic -o '" + folder.path() + "/terminfo' '" + folder.path() + "/long.src' 2>/dev/null").c_str()), 0);
    tp::PtyTerminal term({{"/bin/sh", "-c", "\"$0\" DEMO; echo STATUS=$?; echo STTY-FOLLOWS; stty -a", PAINTER},
                          {"TERM=longrestore", "TERMINFO=" + folder.path() + "/terminfo", "LANG=C.UTF-8"},
                          folder.path()});
    ASSERT_TRUE(term.wait_exit().has_value()) << tail(term.output());
    const std::string& out = term.output();
    EXPECT_NE(out.find("ABORT:- the terminal's strings that restore it take 665 bytes, more than the 512 kept for them"),
              std::string::npos)
        << tail(out);
    EXPECT_NE(out.find("STATUS=255"), std::string::npos);
    EXPECT_EQ(out.find(kSmcup), std::string::npos) << "the terminal was never taken";
    EXPECT_EQ(out.find(std::string(20, 'x')), std::string::npos) << "nor the long string sent";
    expect_cooked_modes(after(out, "STTY-FOLLOWS"));
}

// Output to a pipe: no screen, the console bytes as the program wrote them; keys are
// the raw bytes of the standard input.
TEST(DemoStream, OutputIsTheConsoleBytesAndKeysTheInputBytes) {
    const auto r = testsupport::run_program({SCREENDEMO}, std::string("a\0Hq", 4));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(escaped(r.out), escaped("\x1b[21;12H\x1b[21;15H\x1b[21;17H"));
    EXPECT_EQ(r.err, "");
}

TEST(DemoStream, EndOfInputEndsTheProgram) {
    const auto r = testsupport::run_program({SCREENDEMO}, "ab");
    EXPECT_EQ(r.status, 255);
    EXPECT_EQ(r.err, "\nABORT:- \nEND OF KEYBOARD INPUT\n");
}

}  // namespace
