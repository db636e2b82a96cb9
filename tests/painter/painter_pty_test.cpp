// The painter as a person meets it: a real pseudo-terminal, keys as a terminal sends
// them, the screen read back through a terminal emulator.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "common/temp_folder.h"
#include "painter_harness.h"
#include "pty_terminal.h"

namespace {

// These are the palette's RGB values as a truecolor terminal receives them. Colours are compared
// exactly, so painter_in asks for COLORTERM=truecolor.
constexpr tp::Colour kRed{0xAA, 0x00, 0x00};
constexpr tp::Colour kWhite{0xFF, 0xFF, 0xFF};
constexpr tp::Colour kBlack{0x00, 0x00, 0x00};
constexpr tp::Colour kLightGrey{0xAA, 0xAA, 0xAA};

// The fields are the argument list, the changes to the environment and the working folder. An
// entry without "=", such as COMSPEC, stands for a variable the painter is to run without;
// ShellRun uses the same form for its null case. Rows and columns are left out, and the tests
// count on a terminal of exactly 25 rows by 80 columns, so screen positions need no offset here.
tp::PtyOptions painter_in(const std::string& folder) {
    return {{PAINTER_PATH, "DEMO"}, {"COLORTERM=truecolor", "TEXTPAINTER_SCREENS", "COMSPEC"}, folder};
}

// Follows one session from the title screen to death by a signal. Each step waits for the last
// visible effect of what was sent before the plain EXPECTs read the rest, because output arrives
// asynchronously.
TEST(PainterOnATerminal, TypingMovingAndTheStatusLine) {
    testsupport::TempFolder folder;
    // The title is a screen file of ANSI sequences in the painter's own folder. Its text goes to
    // row 10, which is looked at again after the title to see that it was cleared.
    folder.write("tableau.scr", "\x1b[2J\x1b[10;30fTITLE OF THE TEST\r\n");
    tp::PtyTerminal term(painter_in(folder.path()));
    const tp::VtermScreen& screen = term.screen();
    ASSERT_TRUE(term.wait_until([&] { return term.screen_contains("TITLE OF THE TEST"); })) << screen.screen_text();
    EXPECT_TRUE(screen.alt_screen());

    term.send(" ");  // past the title
    // A frame may reach the terminal in more than one read: each wait takes in its last bytes.
    ASSERT_TRUE(term.wait_until(
        [&] { return screen.row_text(25).starts_with("ESC for MENU, FILE:DEMO") && screen.cell(25, 80).bg == kRed; }))
        << screen.screen_text();
    // row_text gives the row without its trailing blanks, so the expected text stops at "1-24"
    // although the red bar runs on to column 80. That is why the bar's end is checked by its cell.
    EXPECT_EQ(screen.row_text(25), "ESC for MENU, FILE:DEMO GRAPH:OFF     COLOR:OFF COL 1-80 ROW 1-24");
    EXPECT_EQ(screen.cell(25, 1).fg, kWhite);
    EXPECT_EQ(screen.cell(25, 1).bg, kRed);
    EXPECT_EQ(screen.cell(25, 80).bg, kRed);
    EXPECT_EQ(screen.row_text(10), "") << "the title is gone";

    // Typing, then Down, Right twice and code page 437 characters typed as Unicode.
    term.send("Hello");
    // After "Hello" the cursor is at row 1, column 6. Down keeps the column, giving 2,6, and two
    // Rights give 2,8. The next four characters fill columns 8 to 11 and leave the cursor in
    // column 12, hence the seven leading blanks expected in row 2.
    term.send("\x1b[B\x1b[C\x1b[C");
    term.send("│╔░é");
    ASSERT_TRUE(term.wait_until([&] { return screen.row_text(2) == "       │╔░é" && screen.cursor().col == 12; }))
        << screen.screen_text();
    EXPECT_EQ(screen.row_text(1), "Hello");
    EXPECT_EQ(screen.cell(1, 1).fg, kLightGrey);
    EXPECT_EQ(screen.cell(1, 1).bg, kBlack);
    EXPECT_EQ(screen.cursor().row, 2);
    EXPECT_EQ(screen.cursor().col, 12);
    EXPECT_TRUE(screen.cursor().visible);

    // Home, then End erases the first line; Tab moves ten columns.
    term.send("\x1b[H\x1b[F\t");
    // The column shows all three keys were taken: Home goes to 1,1, End empties the row without
    // moving the cursor, and Tab adds ten, which makes 11.
    ASSERT_TRUE(term.wait_until([&] { return screen.row_text(1).empty() && screen.cursor().col == 11; }))
        << screen.screen_text();

    term.kill(SIGTERM);
    const auto status = term.wait_exit();
    ASSERT_TRUE(status.has_value());
    // The painter must put the terminal back and still die of the signal, so that its parent sees
    // SIGTERM and not an ordinary exit status.
    EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == SIGTERM);
    EXPECT_FALSE(screen.alt_screen()) << "the terminal is back on its normal screen";
    EXPECT_TRUE(screen.cursor().visible);
}

// Alt arrives as an ESC byte in front of the key's own byte. The test walks the history back and
// forth and checks after each step that the row and the cursor both returned.
TEST(PainterOnATerminal, UndoAndRedoFromTheKeysAsTheTerminalSendsThem) {
    testsupport::TempFolder folder;
    tp::PtyTerminal term(painter_in(folder.path()));
    const tp::VtermScreen& screen = term.screen();
    term.send(" ");
    ASSERT_TRUE(term.wait_until([&] { return screen.row_text(25).starts_with("ESC for MENU"); }))
        << screen.screen_text();
    // Each typed character is an undo step of its own, so four steps lie on the history after
    // this: one undo leaves "abc" with the cursor in column 4.
    term.send("abcd");
    ASSERT_TRUE(term.wait_until([&] { return screen.row_text(1) == "abcd"; })) << screen.screen_text();
    // Sends the keys and waits until row 1 and the cursor column both match. The result is false
    // when they don't in time, so the EXPECT at the call can add its own message.
    const auto after = [&](std::string_view keys, std::string_view row, int col) {
        term.send(keys);
        return term.wait_until([&] { return screen.row_text(1) == row && screen.cursor().col == col; });
    };
    EXPECT_TRUE(after("\x1b\x7f", "abc", 4)) << "Alt-Backspace as ESC DEL: " << screen.screen_text();
    EXPECT_TRUE(after("\x1bu", "ab", 3)) << "Alt-U: " << screen.screen_text();
    EXPECT_TRUE(after("\x1by", "abc", 4)) << "Alt-Y: " << screen.screen_text();
    EXPECT_TRUE(after("\x1b\b", "ab", 3)) << "Alt-Backspace as ESC BS: " << screen.screen_text();
    // Two undos sent in one piece must count as two keys. They take "ab" back to the empty row,
    // with the cursor in column 1, and use up the history for the bell check that follows.
    EXPECT_TRUE(after("\x1b\x7f\x1b\x7f", "", 1)) << screen.screen_text();
    // Counts the BEL bytes in all the output so far, so a ring is seen as a difference from an
    // earlier count and not as a fixed number.
    const auto bells = [&] { return std::count(term.output().begin(), term.output().end(), '\a'); };
    const auto before = bells();
    term.send("\x1bu");
    EXPECT_TRUE(term.wait_until([&] { return bells() == before + 1; })) << "nothing to undo: the bell";
    // An exact match also shows that column 80 has no "*": with every edit undone, the design no
    // longer counts as changed.
    EXPECT_EQ(screen.row_text(25), "ESC for MENU, FILE:DEMO GRAPH:OFF     COLOR:OFF COL 1-80 ROW 1-24");
    term.kill(SIGTERM);
    EXPECT_TRUE(term.wait_exit().has_value());
}

// Backspace as the terminal sends it (DEL) erases the cell before the cursor and is one
// step to undo; Ctrl-H (BS) types the glyph of 08h.
TEST(PainterOnATerminal, BackspaceErasesAndCtrlHTypesItsGlyph) {
    testsupport::TempFolder folder;
    tp::PtyTerminal term(painter_in(folder.path()));
    const tp::VtermScreen& screen = term.screen();
    term.send(" ");
    ASSERT_TRUE(term.wait_until([&] { return screen.row_text(25).starts_with("ESC for MENU"); }))
        << screen.screen_text();
    // Like the helper in the undo test, this needs the row and the cursor column together. The
    // column tells an erase that moved the cursor back from one that only blanked a cell.
    const auto after = [&](std::string_view keys, std::string_view row, int col) {
        term.send(keys);
        return term.wait_until([&] { return screen.row_text(1) == row && screen.cursor().col == col; });
    };
    EXPECT_TRUE(after("abcd", "abcd", 5)) << screen.screen_text();
    EXPECT_TRUE(after("\x7f\x7f", "ab", 3)) << "Backspace twice: " << screen.screen_text();
    // Only the second Backspace is taken back: "ab" becomes "abc", not "abcd". Two erasures in
    // quick succession are therefore not merged into one step.
    EXPECT_TRUE(after("\x1bu", "abc", 4)) << "each one step to undo: " << screen.screen_text();
    // U+25D8 is the Unicode form of code page 437's glyph for 08h. BS must stay distinct from DEL,
    // and after ESC the two mean the same undo.
    EXPECT_TRUE(after("\b", "abc\u25D8", 5)) << "Ctrl-H types 08h: " << screen.screen_text();
    EXPECT_TRUE(after("\x7f", "abc", 4)) << screen.screen_text();
    term.kill(SIGTERM);
    EXPECT_TRUE(term.wait_exit().has_value());
}

// While the terminal is too small for the screen only the notice shows: a key would
// edit a design no one sees, so it is dropped with the bell until the terminal is large
// enough again. Ctrl-C and a hang-up still end the painter there.
TEST(PainterOnATerminal, KeysWhileTheTerminalIsTooSmallAreDropped) {
    testsupport::TempFolder folder;
    painter_test::write_test_menus(folder);
    // Takes the terminal as a parameter because each block below starts a painter of its own.
    const auto bells = [](const tp::PtyTerminal& t) { return std::count(t.output().begin(), t.output().end(), '\a'); };
    // Brings a fresh painter to the state the three blocks share: past the title, "ab" typed, the
    // cursor in column 3, and the terminal then shrunk.
    const auto small_then = [&](tp::PtyTerminal& term) {
        const tp::VtermScreen& screen = term.screen();
        term.send(" ");
        EXPECT_TRUE(term.wait_until([&] { return screen.row_text(25).starts_with("ESC for MENU"); }))
            << screen.screen_text();
        term.send("ab");
        EXPECT_TRUE(term.wait_until([&] { return screen.row_text(1) == "ab" && screen.cursor().col == 3; }))
            << screen.screen_text();
        // The arguments are rows, then columns, while the notice names columns first: 20 rows by
        // 60 columns is shown as "60x20". Waiting for the notice makes sure the painter has seen
        // the new size before a key is sent.
        term.resize(20, 60);
        EXPECT_TRUE(term.wait_until([&] { return screen.row_text(1).find("60x20") != std::string::npos; }))
            << screen.screen_text();
    };

    {
        tp::PtyTerminal term(painter_in(folder.path()));
        const tp::VtermScreen& screen = term.screen();
        small_then(term);
        const auto before = bells(term);
        // Typing, an arrow, Enter, Esc (the menu) and Del: each one rings and does nothing.
        term.send("xyz");
        term.send("\x1b[B");
        term.send("\r");
        term.send("\x1b");
        term.send("\x1b[3~");
        // Seven keys were sent: three letters, Down, Enter, Esc and Del. An escape sequence rings
        // once, not once per byte, and the lone Esc must be told apart from the Del sequence that
        // follows it directly.
        EXPECT_TRUE(term.wait_until([&] { return bells(term) == before + 7; })) << bells(term) - before;
        term.resize(25, 80);
        // Column 80 of the last row is awaited as well, since the redraw may come in several reads
        // and the rows checked below must be complete.
        ASSERT_TRUE(term.wait_until([&] {
            return screen.row_text(25).starts_with("ESC for MENU") && screen.cell(25, 80).bg == kRed;
        })) << screen.screen_text();
        EXPECT_EQ(screen.row_text(1), "ab") << "the design as it was";
        EXPECT_EQ(screen.row_text(2), "");
        // The cursor is still behind "ab", so Down and Enter were really dropped and not kept back
        // until the screen returned.
        EXPECT_EQ(screen.cursor().row, 1);
        EXPECT_EQ(screen.cursor().col, 3);
        term.send("c");  // and keys count again
        EXPECT_TRUE(term.wait_until([&] { return screen.row_text(1) == "abc"; })) << screen.screen_text();
        term.kill(SIGTERM);
        EXPECT_TRUE(term.wait_exit().has_value());
    }
    {
        tp::PtyTerminal term(painter_in(folder.path()));
        small_then(term);
        // Ctrl-C is sent as the byte 03h, the way a keyboard sends it, and not with kill(). The
        // painter must still end as if killed by SIGINT, with the terminal restored.
        term.send("\x03");
        const auto status = term.wait_exit();
        ASSERT_TRUE(status.has_value()) << "Ctrl-C ends it";
        EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == SIGINT);
        EXPECT_FALSE(term.screen().alt_screen()) << "the terminal is back on its normal screen";
    }
    {
        tp::PtyTerminal term(painter_in(folder.path()));
        small_then(term);
        term.kill(SIGHUP);
        const auto status = term.wait_exit();
        ASSERT_TRUE(status.has_value()) << "a hang-up ends it";
        EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == SIGHUP);
    }
}

// Past the title, Esc for the menu, its first choice, then Esc to confirm; the exit
// status when the painter ended.
std::optional<int> quit_through_the_menu(tp::PtyTerminal& term) {
    const tp::VtermScreen& screen = term.screen();
    term.send(" ");
    // The checks in this function are EXPECTs because gtest's ASSERT macros return without a
    // value, which a function with a result can't do. After a failed wait the remaining keys are
    // still sent.
    EXPECT_TRUE(term.wait_until([&] { return screen.row_text(25).starts_with("ESC for MENU"); }))
        << screen.screen_text();
    term.send("\x1b");  // a lone Esc opens the menu
    EXPECT_TRUE(term.wait_until([&] { return screen.row_text(25).starts_with("CURSOR KEYS OR FIRST LETTER"); }))
        << screen.screen_text();
    // The letter moves to the choice and Enter takes it. Q is the key letter of the first choice
    // in the test's main menu.
    term.send("q\r");
    EXPECT_TRUE(term.wait_until([&] { return term.screen_contains("QUIT SELECTED, CONFIRM QUIT"); }))
        << screen.screen_text();
    EXPECT_EQ(screen.row_text(3), "Depress ESCAPE to exit");
    term.send("\x1b");
    const auto status = term.wait_exit();
    // A painter that never ended and one that died of a signal both give nullopt, so a caller's
    // comparison with 0 fails for either.
    if (!status || !WIFEXITED(*status)) return std::nullopt;
    return WEXITSTATUS(*status);
}

// While the design has changes its files lack, column 80 of the status line shows "*"
// and the quit screen says what Esc would lose; once WRITE has taken them in, neither.
TEST(PainterOnATerminal, UnsavedChangesAreMarkedAndTheQuitScreenSaysSo) {
    testsupport::TempFolder folder;
    painter_test::write_test_menus(folder);
    tp::PtyTerminal term(painter_in(folder.path()));
    const tp::VtermScreen& screen = term.screen();
    const std::string status = "ESC for MENU, FILE:DEMO GRAPH:OFF     COLOR:OFF COL 1-80 ROW 1-24";
    const std::string unsaved = "The design has changes that no WRITE has saved: ESCAPE loses them";
    term.send(" ");
    ASSERT_TRUE(term.wait_until([&] { return screen.row_text(25) == status; })) << screen.screen_text();
    term.send("abc");
    // The mark is checked by its exact place: the status text is 65 characters long, 14 blanks
    // fill it up to 79, and "*" stands in column 80.
    ASSERT_TRUE(term.wait_until([&] { return screen.row_text(25) == status + std::string(79 - status.size(), ' ') + "*"; }))
        << screen.screen_text();
    EXPECT_EQ(screen.cell(25, 80).bg, kRed);
    EXPECT_EQ(screen.cell(25, 80).fg, kWhite);

    // Opens the quit screen and stops there, leaving the caller to choose between Esc and another
    // key. It is used once with unsaved changes and once without.
    const auto quit_screen = [&] {
        term.send("\x1b");
        EXPECT_TRUE(term.wait_until([&] { return screen.row_text(25).starts_with("CURSOR KEYS OR FIRST LETTER"); }))
            << screen.screen_text();
        term.send("q\r");
        EXPECT_TRUE(term.wait_until([&] { return term.screen_contains("Depress any other key to resume"); }))
            << screen.screen_text();
    };
    quit_screen();
    EXPECT_EQ(screen.row_text(2), "QUIT SELECTED, CONFIRM QUIT");
    EXPECT_EQ(screen.row_text(3), "Depress ESCAPE to exit");
    EXPECT_EQ(screen.row_text(4), "Depress any other key to resume");
    EXPECT_EQ(screen.row_text(5), unsaved);
    term.send("x");
    // Row 1 must read "abc" and not "abcx": the key that leaves the quit screen is used up there
    // and doesn't reach the design. The "*" must come back too, as nothing was saved.
    ASSERT_TRUE(term.wait_until([&] { return screen.row_text(1) == "abc" && screen.row_text(25).ends_with("*"); }))
        << screen.screen_text();

    // WRITE, keep the name, the screen image, leave.
    term.send("\x1b");
    ASSERT_TRUE(term.wait_until([&] { return screen.row_text(25).starts_with("CURSOR KEYS OR FIRST LETTER"); }));
    term.send("i\rk\rv\rl\r");
    ASSERT_TRUE(term.wait_until([&] { return screen.row_text(25) == status; })) << screen.screen_text();
    EXPECT_TRUE(folder.exists("DEMO.vrm"));
    quit_screen();
    EXPECT_FALSE(term.screen_contains(unsaved)) << screen.screen_text();
    term.send("\x1b");
    const auto end = term.wait_exit();
    ASSERT_TRUE(end.has_value());
    EXPECT_TRUE(WIFEXITED(*end) && WEXITSTATUS(*end) == 0);
}

// Alt-W as the terminal sends it (ESC w): NAME.vrm without a menu, said on row 25 until
// the next key, and the mark of unsaved changes gone.
TEST(PainterOnATerminal, AltWWritesTheScreenImageAndSaysSo) {
    testsupport::TempFolder folder;
    painter_test::write_test_menus(folder);
    tp::PtyTerminal term(painter_in(folder.path()));
    const tp::VtermScreen& screen = term.screen();
    term.send(" ");
    ASSERT_TRUE(term.wait_until([&] { return screen.row_text(25).starts_with("ESC for MENU"); }))
        << screen.screen_text();
    term.send("Hi");
    ASSERT_TRUE(term.wait_until([&] { return screen.row_text(25).ends_with("*"); })) << screen.screen_text();
    term.send("\x1bw");
    ASSERT_TRUE(term.wait_until([&] { return screen.row_text(25) == "WRITTEN: DEMO.vrm"; })) << screen.screen_text();
    EXPECT_EQ(screen.cell(25, 1).bg, kRed);
    ASSERT_TRUE(folder.exists("DEMO.vrm"));
    // The length 10 is given because the first byte is NUL, and a string built from the bare
    // literal would end there. Only the start of the file is compared; in it each typed letter is
    // followed by 07h.
    EXPECT_EQ(folder.read("DEMO.vrm").substr(0, 10), std::string("\0\x01\x50\x01\x18\x07H\x07i\x07", 10));
    // Right changes nothing in the design, so it takes the message off row 25 without setting the
    // "*" again.
    term.send("\x1b[C");
    ASSERT_TRUE(term.wait_until([&] { return screen.row_text(25).starts_with("ESC for MENU"); }))
        << screen.screen_text();
    EXPECT_FALSE(screen.row_text(25).ends_with("*"));
    term.kill(SIGTERM);
    EXPECT_TRUE(term.wait_exit().has_value());
    EXPECT_FALSE(folder.exists("DEMO.save.vrm")) << "nothing was left unsaved";
}

TEST(PainterOnATerminal, QuitThroughTheMenuRestoresTheTerminal) {
    testsupport::TempFolder folder;
    painter_test::write_test_menus(folder);
    tp::PtyTerminal term(painter_in(folder.path()));
    // Comparing the optional with 0 demands a normal exit with status 0; a timeout or a signal
    // gives nullopt and fails.
    EXPECT_EQ(quit_through_the_menu(term), 0);
    EXPECT_FALSE(term.screen().alt_screen());
    EXPECT_TRUE(term.screen().cursor().visible);
}

// Terminal types whose terminfo strings carry padding ("$<2>" in vt100's) or none.
TEST(PainterOnATerminal, QuitOnOtherTerminalTypesLeavesNoPaddingOnTheScreen) {
    for (const char* type : {"vt100", "linux"}) {
        SCOPED_TRACE(type);
        testsupport::TempFolder folder;
        painter_test::write_test_menus(folder);
        tp::PtyOptions options = painter_in(folder.path());
        // Only TERM is added; the rest of the environment stays as painter_in made it.
        options.env.push_back(std::string("TERM=") + type);
        tp::PtyTerminal term(options);
        EXPECT_EQ(quit_through_the_menu(term), 0);
        // The raw output is searched as well as the screen, since padding text could be
        // overwritten or cleared before the screen is read.
        EXPECT_EQ(term.output().find("$<"), std::string::npos);
        EXPECT_FALSE(term.screen_contains("$<")) << term.screen().screen_text();
        EXPECT_TRUE(term.screen().cursor().visible);
    }
}

// A terminal without colours (vt100): a cell on any background but black is shown in
// reverse video, so that entry fields, bars and the status line can be seen; bright
// text is bold.
TEST(PainterOnATerminal, OnAMonochromeTerminalColouredBackgroundsAreReversed) {
    testsupport::TempFolder folder;
    painter_test::write_test_menus(folder);
    // DEMO.scr is there before the painter starts and is loaded as the design. On row 5 "plain"
    // starts in column 1, "field" fills 7 to 11, "BAR" 13 to 15, and "bright" starts in 17.
    folder.write("DEMO.scr", "\x1b[2J\x1b[5;1Hplain \x1b[30;47mfield\x1b[0m \x1b[1;37;44mBAR\x1b[0m \x1b[1mbright\x1b[0m\r\n");
    tp::PtyTerminal term({{PAINTER_PATH, "DEMO"}, {"TERM=vt100", "TEXTPAINTER_SCREENS", "COMSPEC"}, folder.path()});
    const tp::VtermScreen& screen = term.screen();
    term.send(" ");
    ASSERT_TRUE(term.wait_until([&] { return screen.row_text(25).starts_with("ESC for MENU"); })) << screen.screen_text();
    ASSERT_EQ(screen.row_text(5), "plain field BAR bright");
    EXPECT_EQ(term.output().find("\x1b[38"), std::string::npos) << "no colour sent";
    struct Want {
        int col;
        bool reverse, bold;
    };
    // The columns lie at the edges of the coloured parts: 7 and 11 are the first and last cell of
    // "field", and 12 is the blank after it, which must not be reversed. Column 13 has both, being
    // bright text on blue.
    for (const Want w : {Want{1, false, false}, Want{7, true, false}, Want{11, true, false}, Want{12, false, false},
                         Want{13, true, true}, Want{17, false, true}}) {
        EXPECT_EQ(screen.cell(5, w.col).reverse, w.reverse) << "column " << w.col;
        EXPECT_EQ(screen.cell(5, w.col).bold, w.bold) << "column " << w.col;
    }
    EXPECT_TRUE(screen.cell(25, 1).reverse) << "the status line, white on red";
    EXPECT_TRUE(screen.cell(25, 80).reverse);
    // Typed over the field, the cells keep the field's colours and stay reversed.
    term.send("\x1b[B\x1b[B\x1b[B\x1b[B\x1b[C\x1b[C\x1b[C\x1b[C\x1b[C\x1b[C\x1b[Cxy");
    // Four Downs and seven Rights lead from 1,1 to 5,8, the second cell of "field". There "xy"
    // replaces "ie", which makes "fxyld".
    ASSERT_TRUE(term.wait_until([&] { return screen.row_text(5) == "plain fxyld BAR bright"; })) << screen.row_text(5);
    term.kill(SIGTERM);
    EXPECT_TRUE(term.wait_exit().has_value());
}

TEST(PainterOnATerminal, WithoutANameTheMessageComesOnTheRestoredTerminal) {
    testsupport::TempFolder folder;
    tp::PtyTerminal term({{PAINTER_PATH}, {}, folder.path()});
    const auto status = term.wait_exit();
    ASSERT_TRUE(status.has_value());
    ASSERT_TRUE(WIFEXITED(*status));
    EXPECT_EQ(WEXITSTATUS(*status), 255);
    // The message has to be written after the alternate screen is left; text put on that screen
    // would vanish with it.
    EXPECT_FALSE(term.screen().alt_screen());
    EXPECT_TRUE(term.screen_contains("ABORT:-")) << term.screen().screen_text();
    EXPECT_TRUE(term.screen_contains("MISSING SCREEN NAME")) << term.screen().screen_text();
}

// The DOS command: Esc, X (the test menu's letter of choice 11), Enter, then the line.
struct ShellRun {
    // The folder is declared before the terminal and so destroyed after it: the painter's working
    // folder outlasts the object that runs the painter.
    testsupport::TempFolder folder;
    std::unique_ptr<tp::PtyTerminal> term;

    // Leaves the painter at the ">" prompt of the DOS command, so a test only has to send the
    // command line. A null comspec makes it run without COMSPEC.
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
        // This text marks the design, so that back_in_the_design can tell that the same one is
        // shown again after the command.
        term->send("design");
        term->send("\x1b");
        EXPECT_TRUE(term->wait_until([&] { return screen.row_text(25).starts_with("CURSOR KEYS"); }));
        term->send("x\r");
        EXPECT_TRUE(term->wait_until([&] { return screen.row_text(25) == ">"; })) << screen.screen_text();
    }
    // Needs the alternate screen, the design's text and the status line together, because the
    // terminal passes through states in which only some of them are back.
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
    // The log is appended to, so a second run of the command would leave a second "ran" line. It
    // is read again after the return to the design for that reason.
    run.term->send("echo ran >> log; echo COMMAND OUTPUT\r");
    ASSERT_TRUE(run.term->wait_until([&] { return run.term->screen_contains("HIT ANY KEY TO CONTINUE"); }))
        << screen.screen_text();
    EXPECT_FALSE(screen.alt_screen()) << "the command had the normal screen";
    EXPECT_EQ(screen.mouse_reports(), tp::MouseReports::none) << "and the mouse for the terminal's own use";
    EXPECT_EQ(screen.row_text(1), "COMMAND OUTPUT") << "on a cleared screen, from the top";
    EXPECT_FALSE(run.term->screen_contains("BEFORE THE PAINTER"));
    EXPECT_EQ(run.folder.read("log"), "ran\n");
    run.term->send("k");
    EXPECT_TRUE(run.back_in_the_design()) << screen.screen_text();
    EXPECT_EQ(screen.mouse_reports(), tp::MouseReports::drags);
    EXPECT_EQ(run.folder.read("log"), "ran\n") << "once";
}

TEST(PainterOnATerminal, CtrlCDuringTheCommandReachesTheCommand) {
    ShellRun run("/bin/sh");
    const tp::VtermScreen& screen = run.term->screen();
    run.term->send("sleep 20; echo late > late\r");
    // Ctrl-C must wait until the painter has left its alternate screen. Sent sooner, it would be
    // typed into the painter and not go to the command.
    ASSERT_TRUE(run.term->wait_until([&] { return !screen.alt_screen(); }));
    run.term->settle();
    run.term->send("\x03");
    // The limit of 10 seconds is shorter than the sleep of 20, so the prompt can only come in time
    // if Ctrl-C cut the sleep short. The file "late" then shows whether the rest of the line was
    // dropped too.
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
    // The prompt appears even though no command can run, so the way back to the design is the same
    // as after a real command.
    ASSERT_TRUE(run.term->wait_until([&] { return run.term->screen_contains("HIT ANY KEY TO CONTINUE"); }))
        << screen.screen_text();
    run.term->send("k");
    EXPECT_TRUE(run.back_in_the_design()) << screen.screen_text();
    EXPECT_FALSE(run.folder.exists("log"));
}

// WRITE ended by a signal: while its menus are open (no file is made before they are
// answered) and while a file is being written (the handler removes it).
class WriteKilled {
public:
    WriteKilled() {
        painter_test::write_test_menus(folder);
        term = std::make_unique<tp::PtyTerminal>(painter_in(folder.path()));
        term->send(" ");
        EXPECT_TRUE(term->wait_until([&] { return term->screen().row_text(25).starts_with("ESC for MENU"); }))
            << term->screen().screen_text();
    }

    // Waits for the test menu whose choices have these key letters.
    bool menu_open(std::string_view letters) {
        const tp::VtermScreen& screen = term->screen();
        // The loop goes one row past the last letter and wants a blank there, so a longer menu
        // that begins with the same letters doesn't match. For "KN" it reads K in row 3, N in row
        // 4 and a blank in row 5, all in column 51.
        return term->wait_until([&] {
            for (std::size_t i = 0; i <= letters.size(); ++i) {
                const char32_t want = i < letters.size() ? static_cast<char32_t>(letters[i]) : U' ';
                if (screen.cell(3 + static_cast<int>(i), 51).glyph != want) return false;
            }
            return true;
        });
    }
    // The key letter of a menu choice, then Enter, once the menu is there.
    void choose(std::string_view menu, char letter) {
        // A failed ASSERT leaves only this function; the caller goes on with its next step, so one
        // missing menu can give several failures.
        ASSERT_TRUE(menu_open(menu)) << menu << "\n" << term->screen().screen_text();
        term->send(std::string{letter, '\r'});
    }
    // Esc, WRITE, keep the name, and a choice of WRITESCR.
    void write(char which) {
        term->send("\x1b");
        choose("QPBCRWIHGDXOEF", 'i');
        choose("KN", 'k');
        // The letter decides which file is written: the tests here use S, which writes DEMO.scr,
        // and P, which writes DEMO.prg.
        choose("SVPFLN", which);
    }

    // Lists what WRITE has in progress, known by the prefix ".DEMO."; finished files such as
    // DEMO.scr don't start with a dot and are left out.
    std::vector<std::string> temporary_files() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(folder.path()))
            if (const std::string name = e.path().filename().string(); name.starts_with(".DEMO.")) names.push_back(name);
        return names;
    }

    // True only for death by exactly this signal. A normal exit, another signal and a timeout all
    // give false.
    bool ended_by(int sig) {
        const auto status = term->wait_exit();
        return status && WIFSIGNALED(*status) && WTERMSIG(*status) == sig;
    }

    testsupport::TempFolder folder;
    std::unique_ptr<tp::PtyTerminal> term;
};

TEST(PainterOnATerminal, WriteEndedInItsMenusLeavesNoTemporaryFile) {
    struct Case {
        const char* name;
        bool old_file;
        std::string keys;  // choice letters, APPEND first when the file exists
        std::string_view open_menu;
    };
    // Without an old file the only menu to answer on the way is APS, so keys holds at most one
    // letter; with one, DAR comes first and there may be two.
    const Case cases[] = {
        {"the text mode menu", false, "", "APS"},
        {"the clear-screen menu", false, "a", "CN"},
        {"the clear-screen menu, appending", true, "aa", "CN"},
        {"the text mode menu, replacing", true, "r", "APS"},
    };
    for (const Case& c : cases) {
        for (const int sig : {SIGHUP, SIGTERM}) {
            SCOPED_TRACE(std::string(c.name) + ", " + strsignal(sig));
            WriteKilled run;
            // The painter is already past its title here, so the old file is not loaded as the
            // design; it matters only when WRITE finds it.
            if (c.old_file) run.folder.write("DEMO.scr", "old\r\n");
            run.write('s');
            const std::string_view menus[] = {"DAR", "APS"};
            // Skips the DAR menu when there is no file to append to or replace. With an old file,
            // "aa" answers DAR and then APS, which leaves CN open; without one, "a" answers APS
            // and leads to the same menu.
            std::size_t next = c.old_file ? 0 : 1;
            for (char key : c.keys) run.choose(menus[next++], key);
            ASSERT_TRUE(run.menu_open(c.open_menu)) << run.term->screen().screen_text();
            run.term->kill(sig);
            EXPECT_TRUE(run.ended_by(sig));
            EXPECT_EQ(run.temporary_files(), std::vector<std::string>{});
            // The text "(none)" stands for a missing file, so one comparison covers both rules: no
            // new DEMO.scr may appear, and an old one must keep its contents.
            EXPECT_EQ(run.folder.exists("DEMO.scr") ? run.folder.read("DEMO.scr") : "(none)", c.old_file ? "old\r\n" : "(none)");
        }
    }
}

TEST(PainterOnATerminal, WriteEndedWhileWritingLeavesNoTemporaryFile) {
    // The dBASE program takes its format file in: a large one keeps it writing for a
    // while, and stays until the program is written.
    std::string format;
    const std::string line = "@1,1 say NAME picture 'XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX'\r\n";
    while (format.size() < (std::size_t{8} << 20)) format += line;
    for (const int sig : {SIGHUP, SIGTERM}) {
        SCOPED_TRACE(strsignal(sig));
        WriteKilled run;
        run.folder.write("DEMO.FMT", format);
        run.write('p');
        std::vector<std::string> seen;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        // The loop polls without a pause to catch the temporary file soon after it appears. If the
        // 30 seconds run out, seen is empty and the size check below fails.
        while ((seen = run.temporary_files()).empty() && std::chrono::steady_clock::now() < deadline) {
        }
        // The signal goes out before seen is checked, so that it arrives while the program is
        // still being written.
        run.term->kill(sig);
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_TRUE(seen[0].starts_with(".DEMO.prg.")) << seen[0];
        EXPECT_TRUE(run.ended_by(sig));
        EXPECT_EQ(run.temporary_files(), std::vector<std::string>{});
        // The program is written under its temporary name first, so an interrupted WRITE must
        // leave nothing under the final one.
        EXPECT_FALSE(run.folder.exists("DEMO.prg")) << "ended before the program was in place";
        // The format file is only input to the program and must come through the interrupted WRITE
        // at its full length.
        EXPECT_EQ(run.folder.read("DEMO.FMT").size(), format.size());
    }
}

}  // namespace
