// The painter as a person meets it: a real pseudo-terminal, keys as a terminal sends
// them, the screen read back through a terminal emulator.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <memory>

#include "common/temp_folder.h"
#include "painter_harness.h"
#include "pty_terminal.h"

namespace {

constexpr tp::Colour kRed{0xAA, 0x00, 0x00};
constexpr tp::Colour kWhite{0xFF, 0xFF, 0xFF};
constexpr tp::Colour kBlack{0x00, 0x00, 0x00};
constexpr tp::Colour kLightGrey{0xAA, 0xAA, 0xAA};

tp::PtyOptions painter_in(const std::string& folder) {
    return {{PAINTER_PATH, "DEMO"}, {"COLORTERM=truecolor", "TEXTPAINTER_SCREENS", "COMSPEC"}, folder};
}

TEST(PainterOnATerminal, TypingMovingAndTheStatusLine) {
    testsupport::TempFolder folder;
    folder.write("tableau.scr", "\x1b[2J\x1b[10;30fTITLE OF THE TEST\r\n");
    tp::PtyTerminal term(painter_in(folder.path()));
    const tp::VtermScreen& screen = term.screen();
    ASSERT_TRUE(term.wait_until([&] { return term.screen_contains("TITLE OF THE TEST"); })) << screen.screen_text();
    EXPECT_TRUE(screen.alt_screen());

    term.send(" ");  // past the title
    ASSERT_TRUE(term.wait_until([&] { return screen.row_text(25).starts_with("ESC for MENU, FILE:DEMO"); }))
        << screen.screen_text();
    EXPECT_EQ(screen.row_text(25), "ESC for MENU, FILE:DEMO GRAPH:OFF     COLOR:OFF COL 1-80 ROW 1-24");
    EXPECT_EQ(screen.cell(25, 1).fg, kWhite);
    EXPECT_EQ(screen.cell(25, 1).bg, kRed);
    EXPECT_EQ(screen.cell(25, 80).bg, kRed);
    EXPECT_EQ(screen.row_text(10), "") << "the title is gone";

    // Typing, then Down, Right twice and code page 437 characters typed as Unicode.
    term.send("Hello");
    term.send("\x1b[B\x1b[C\x1b[C");
    term.send("│╔░é");
    ASSERT_TRUE(term.wait_until([&] { return screen.row_text(2) == "       │╔░é"; })) << screen.screen_text();
    EXPECT_EQ(screen.row_text(1), "Hello");
    EXPECT_EQ(screen.cell(1, 1).fg, kLightGrey);
    EXPECT_EQ(screen.cell(1, 1).bg, kBlack);
    EXPECT_EQ(screen.cursor().row, 2);
    EXPECT_EQ(screen.cursor().col, 12);
    EXPECT_TRUE(screen.cursor().visible);

    // Home, then End erases the first line; Tab moves ten columns.
    term.send("\x1b[H\x1b[F\t");
    ASSERT_TRUE(term.wait_until([&] { return screen.row_text(1).empty() && screen.cursor().col == 11; }))
        << screen.screen_text();

    term.kill(SIGTERM);
    const auto status = term.wait_exit();
    ASSERT_TRUE(status.has_value());
    EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == SIGTERM);
    EXPECT_FALSE(screen.alt_screen()) << "the terminal is back on its normal screen";
    EXPECT_TRUE(screen.cursor().visible);
}

TEST(PainterOnATerminal, QuitThroughTheMenuRestoresTheTerminal) {
    testsupport::TempFolder folder;
    painter_test::write_test_menus(folder);
    tp::PtyTerminal term(painter_in(folder.path()));
    const tp::VtermScreen& screen = term.screen();
    term.send(" ");
    ASSERT_TRUE(term.wait_until([&] { return screen.row_text(25).starts_with("ESC for MENU"); }))
        << screen.screen_text();
    term.send("\x1b");  // a lone Esc opens the menu
    ASSERT_TRUE(term.wait_until([&] { return screen.row_text(25).starts_with("CURSOR KEYS OR FIRST LETTER"); }))
        << screen.screen_text();
    term.send("q\r");
    ASSERT_TRUE(term.wait_until([&] { return term.screen_contains("QUIT SELECTED, CONFIRM QUIT"); }))
        << screen.screen_text();
    EXPECT_EQ(screen.row_text(3), "Depress ESCAPE to exit");
    term.send("\x1b");
    const auto status = term.wait_exit();
    ASSERT_TRUE(status.has_value());
    ASSERT_TRUE(WIFEXITED(*status));
    EXPECT_EQ(WEXITSTATUS(*status), 0);
    EXPECT_FALSE(screen.alt_screen());
    EXPECT_TRUE(screen.cursor().visible);
}

TEST(PainterOnATerminal, WithoutANameTheMessageComesOnTheRestoredTerminal) {
    testsupport::TempFolder folder;
    tp::PtyTerminal term({{PAINTER_PATH}, {}, folder.path()});
    const auto status = term.wait_exit();
    ASSERT_TRUE(status.has_value());
    ASSERT_TRUE(WIFEXITED(*status));
    EXPECT_EQ(WEXITSTATUS(*status), 255);
    EXPECT_FALSE(term.screen().alt_screen());
    EXPECT_TRUE(term.screen_contains("ABORT:-")) << term.screen().screen_text();
    EXPECT_TRUE(term.screen_contains("MISSING SCREEN NAME")) << term.screen().screen_text();
}

// The DOS command: Esc, X (the test menu's letter of choice 11), Enter, then the line.
struct ShellRun {
    testsupport::TempFolder folder;
    std::unique_ptr<tp::PtyTerminal> term;

    explicit ShellRun(const char* comspec) {
        painter_test::write_test_menus(folder);
        std::vector<std::string> env = {"COLORTERM=truecolor", "TEXTPAINTER_SCREENS"};
        env.push_back(comspec ? std::string("COMSPEC=") + comspec : std::string("COMSPEC"));
        // Something on the normal screen before the painter starts.
        term = std::make_unique<tp::PtyTerminal>(tp::PtyOptions{
            {"/bin/sh", "-c", std::string("echo BEFORE THE PAINTER; exec ") + PAINTER_PATH + " DEMO"}, env, folder.path()});
        const tp::VtermScreen& screen = term->screen();
        term->send(" ");
        EXPECT_TRUE(term->wait_until([&] { return screen.row_text(25).starts_with("ESC for MENU"); }));
        term->send("design");
        term->send("\x1b");
        EXPECT_TRUE(term->wait_until([&] { return screen.row_text(25).starts_with("CURSOR KEYS"); }));
        term->send("x\r");
        EXPECT_TRUE(term->wait_until([&] { return screen.row_text(25) == ">"; })) << screen.screen_text();
    }
    bool back_in_the_design() {
        const tp::VtermScreen& screen = term->screen();
        return term->wait_until([&] {
            return screen.alt_screen() && screen.row_text(1) == "design" && screen.row_text(25).starts_with("ESC for MENU");
        });
    }
};

TEST(PainterOnATerminal, DosCommandRunsOnceWithTheTerminalHandedOver) {
    ShellRun run("/bin/sh");
    const tp::VtermScreen& screen = run.term->screen();
    run.term->send("echo ran >> log; echo COMMAND OUTPUT\r");
    ASSERT_TRUE(run.term->wait_until([&] { return run.term->screen_contains("HIT ANY KEY TO CONTINUE"); }))
        << screen.screen_text();
    EXPECT_FALSE(screen.alt_screen()) << "the command had the normal screen";
    EXPECT_EQ(screen.row_text(1), "COMMAND OUTPUT") << "on a cleared screen, from the top";
    EXPECT_FALSE(run.term->screen_contains("BEFORE THE PAINTER"));
    EXPECT_EQ(run.folder.read("log"), "ran\n");
    run.term->send("k");
    EXPECT_TRUE(run.back_in_the_design()) << screen.screen_text();
    EXPECT_EQ(run.folder.read("log"), "ran\n") << "once";
}

TEST(PainterOnATerminal, CtrlCDuringTheCommandReachesTheCommand) {
    ShellRun run("/bin/sh");
    const tp::VtermScreen& screen = run.term->screen();
    run.term->send("sleep 20; echo late > late\r");
    ASSERT_TRUE(run.term->wait_until([&] { return !screen.alt_screen(); }));
    run.term->settle();
    run.term->send("\x03");
    ASSERT_TRUE(run.term->wait_until([&] { return run.term->screen_contains("HIT ANY KEY TO CONTINUE"); },
                                     std::chrono::seconds(10)))
        << screen.screen_text();
    EXPECT_FALSE(run.folder.exists("late"));
    run.term->send("k");
    EXPECT_TRUE(run.back_in_the_design()) << screen.screen_text();
}

TEST(PainterOnATerminal, WithoutComspecNothingRuns) {
    ShellRun run(nullptr);
    const tp::VtermScreen& screen = run.term->screen();
    run.term->send("echo ran > log\r");
    ASSERT_TRUE(run.term->wait_until([&] { return run.term->screen_contains("HIT ANY KEY TO CONTINUE"); }))
        << screen.screen_text();
    run.term->send("k");
    EXPECT_TRUE(run.back_in_the_design()) << screen.screen_text();
    EXPECT_FALSE(run.folder.exists("log"));
}

}  // namespace
