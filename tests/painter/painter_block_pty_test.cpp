// Blocks, pastes and the clipboard on a real pseudo-terminal: Alt-B and Alt-V as ESC b
// and ESC v, the block menu, a paste in bracketed-paste mode (ESC [ 200 ~ text
// ESC [ 201 ~), a drag and a middle click as SGR mouse reports, the clipboard as the
// OSC 52 the terminal is sent, read back through libvterm.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <string>

#include "common/escaped.h"
#include "common/temp_folder.h"
#include "painter_harness.h"
#include "pty_terminal.h"

namespace {

// On an 80 x 25 terminal the PC's cells are the terminal's.
std::string sgr(int button, int row, int col, char final) {
    return "\x1b[<" + std::to_string(button) + ";" + std::to_string(col) + ";" + std::to_string(row) + final;
}
std::string pasted(const std::string& text) { return "\x1b[200~" + text + "\x1b[201~"; }

const std::string kRight = "\x1b[C", kDown = "\x1b[B";

// What an emulator's base64 gives back, for the clipboard's text.
std::string unbase64(const std::string& s) {
    static const std::string digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    unsigned v = 0;
    int bits = 0;
    for (const char c : s) {
        const auto d = digits.find(c);
        if (d == std::string::npos) break;
        v = v << 6 | static_cast<unsigned>(d);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((v >> bits) & 0xFF);
        }
    }
    return out;
}

// The painter still asks the terminal for a mode: after it last turned it on (`on`) it
// has not turned it off (`off`).
bool mode_left_on(const std::string& output, const std::string& on, const std::string& off) {
    const auto p = output.rfind(on);
    return p != std::string::npos && output.find(off, p) == std::string::npos;
}

class BlocksOnATerminal : public ::testing::Test {
protected:
    BlocksOnATerminal() {
        painter_test::write_test_menus(folder);
        term = std::make_unique<tp::PtyTerminal>(
            tp::PtyOptions{{PAINTER_PATH, "DEMO"}, {"COLORTERM=truecolor", "TEXTPAINTER_SCREENS", "COMSPEC", "TEXTPAINTER_CLIPBOARD"}, folder.path()});
        term->send(" ");
        EXPECT_TRUE(status_starts("ESC for MENU")) << screen().screen_text();
    }
    const tp::VtermScreen& screen() const { return term->screen(); }
    bool status_starts(const std::string& text) {
        return term->wait_until([&] { return screen().row_text(25).starts_with(text) && screen().cell(25, 80).bg == tp::Colour{0xAA, 0, 0}; });
    }
    bool rows_are(int first, const std::vector<std::string>& rows) {
        return term->wait_until([&] {
            for (std::size_t i = 0; i < rows.size(); ++i)
                if (screen().row_text(first + static_cast<int>(i)) != rows[i]) return false;
            return true;
        });
    }
    std::string rows(int first, int n) const {
        std::string s;
        for (int r = first; r < first + n; ++r) s += screen().row_text(r) + "\n";
        return s;
    }

    testsupport::TempFolder folder;
    std::unique_ptr<tp::PtyTerminal> term;
};

TEST_F(BlocksOnATerminal, CopyPasteFlipAndTheClipboard) {
    EXPECT_TRUE(mode_left_on(term->output(), "\x1b[?2004h", "\x1b[?2004l")) << "bracketed paste is on";

    // A box pasted from the terminal; the ESC b inside the paste is no Alt-B.
    term->send(pasted("┌─┐\r│\x1b" "b│\r└─┘"));
    ASSERT_TRUE(rows_are(1, {"┌─┐", "│b│", "└─┘"})) << rows(1, 4);
    EXPECT_TRUE(status_starts("ESC for MENU")) << "nothing of the paste acted as a key";
    EXPECT_EQ(screen().cursor().row, 3);
    EXPECT_EQ(screen().cursor().col, 4);

    // Alt-B from 1,1, the second corner at 3,3, Copy: the clipboard gets the text.
    term->send("\x1b[H\x1b" "b");
    ASSERT_TRUE(status_starts("  << MARK  POSITION 1")) << screen().row_text(25);
    term->send("\r" + kRight + kRight + kDown + kDown + "\r");
    ASSERT_TRUE(status_starts("CURSOR KEYS OR FIRST LETTER")) << screen().screen_text();
    term->send("c\r");
    ASSERT_TRUE(term->wait_until([&] { return !screen().oscs().empty(); })) << "no OSC came";
    ASSERT_EQ(screen().oscs().size(), 1u);
    const std::string& osc = screen().oscs()[0];
    ASSERT_TRUE(osc.starts_with("52;c;")) << testsupport::escaped(osc);
    EXPECT_EQ(unbase64(osc.substr(5)), "┌─┐\n│b│\n└─┘");
    EXPECT_EQ(term->output().find("\x1b]", term->output().find("\x1b]52;") + 1), std::string::npos) << "no other OSC";

    // Alt-V at 5,2: the cursor stays.
    term->send("\x1b[H" + kDown + kDown + kDown + kDown + kRight + "\x1bv");
    ASSERT_TRUE(rows_are(5, {" ┌─┐", " │b│", " └─┘"})) << rows(5, 4);
    EXPECT_EQ(screen().cursor().row, 5);
    EXPECT_EQ(screen().cursor().col, 2);

    // A drag over its first two rows opens the block menu; Upside-down flip.
    term->send(sgr(0, 5, 2, 'M') + sgr(32, 6, 3, 'M') + sgr(32, 6, 4, 'M') + sgr(0, 6, 4, 'm'));
    ASSERT_TRUE(status_starts("CURSOR KEYS OR FIRST LETTER")) << screen().screen_text();
    term->send("u\r");
    ASSERT_TRUE(rows_are(5, {" │b│", " └─┘", " └─┘"})) << rows(5, 4);

    // A middle click pastes the clipboard at 10,40; Alt-U takes it back, Alt-Y gives it again.
    term->send(sgr(1, 10, 40, 'M') + sgr(1, 10, 40, 'm'));
    ASSERT_TRUE(term->wait_until([&] { return screen().row_text(11).ends_with("│b│"); })) << rows(10, 3);
    EXPECT_EQ(screen().row_text(10).find("┌─┐"), 39u);
    term->send("\x1bu");
    ASSERT_TRUE(term->wait_until([&] { return screen().row_text(11).empty(); })) << rows(10, 3);
    term->send("\x1by");
    ASSERT_TRUE(term->wait_until([&] { return screen().row_text(11).ends_with("│b│"); })) << rows(10, 3);

    // Quit: bracketed paste and the mouse given back.
    term->send("\x1b");
    ASSERT_TRUE(status_starts("CURSOR KEYS OR FIRST LETTER"));
    term->send("q\r");
    ASSERT_TRUE(term->wait_until([&] { return term->screen_contains("QUIT SELECTED, CONFIRM QUIT"); }));
    term->send("\x1b");
    const auto status = term->wait_exit();
    ASSERT_TRUE(status.has_value());
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
    EXPECT_FALSE(screen().alt_screen());
    EXPECT_FALSE(mode_left_on(term->output(), "\x1b[?2004h", "\x1b[?2004l")) << "bracketed paste off";
    EXPECT_EQ(screen().mouse_reports(), tp::MouseReports::none);
}

// A paste while Fill waits for its character is that character; a paste in WRITE's name
// prompt is typed there, and Esc leaves that prompt for the menu it came from.
TEST_F(BlocksOnATerminal, PastesInThePromptsAndEscInTheNamePrompt) {
    term->send("\x1b" "b\r" + kRight + kRight + "\r");
    ASSERT_TRUE(status_starts("CURSOR KEYS OR FIRST LETTER")) << screen().screen_text();
    term->send("f\r");
    ASSERT_TRUE(status_starts("  << FILL WITH THE NEXT KEY TYPED")) << screen().screen_text();
    term->send(pasted("▒"));
    ASSERT_TRUE(rows_are(1, {"▒▒▒"})) << rows(1, 2);
    ASSERT_TRUE(status_starts("ESC for MENU")) << screen().screen_text();

    const std::string prompt = "FILE NAME (no suffix)>";
    term->send("\x1b");
    ASSERT_TRUE(status_starts("CURSOR KEYS OR FIRST LETTER")) << screen().screen_text();
    term->send("i\rn\r");
    ASSERT_TRUE(status_starts(prompt)) << screen().screen_text();
    term->send(pasted("LOST"));
    ASSERT_TRUE(status_starts(prompt + " LOST")) << screen().row_text(25);
    term->send("\x1b");  // back to the WRITE menu: keep the name, then a new name from WRITESCR
    ASSERT_TRUE(status_starts("CURSOR KEYS OR FIRST LETTER")) << screen().screen_text();
    term->send("k\rn\r");
    ASSERT_TRUE(status_starts(prompt)) << screen().screen_text();
    term->send(pasted("PASTED\n") + "\rv\rl\r");
    ASSERT_TRUE(status_starts("ESC for MENU, FILE:PASTED GRAPH:")) << screen().screen_text();
    EXPECT_TRUE(folder.exists("PASTED.vrm"));
    EXPECT_FALSE(folder.exists("LOST.vrm"));
    EXPECT_FALSE(folder.exists("DEMO.vrm"));
}

TEST_F(BlocksOnATerminal, KeysAndPastesSentTogetherKeepTheirOrder) {
    // Two pastes with a key between them and one after, in one write.
    term->send(pasted("ab") + "x" + pasted("cd") + "\x1b[D" + pasted("\x1b[201~") + "e");
    ASSERT_TRUE(rows_are(1, {"abxce"})) << rows(1, 2);
    EXPECT_EQ(screen().cursor().col, 6);
    // A paste of many reads' worth, then a key at once: rows 1..24 cut at column 80,
    // the cursor after the last character (column 80 wraps to 1), where the key lands.
    std::string lines;
    for (int r = 1; r <= 30; ++r) lines += std::to_string(r % 10) + std::string(99, static_cast<char>('A' + r % 26)) + "\r\n";
    term->send("\x1b[H" + pasted(lines) + "Z");
    ASSERT_TRUE(term->wait_until([&] { return screen().row_text(24).starts_with("Z"); })) << rows(20, 5);
    for (int r = 1; r <= 24; ++r)
        EXPECT_EQ(screen().row_text(r).substr(1), std::string(79, static_cast<char>('A' + r % 26))) << r;
    EXPECT_TRUE(status_starts("ESC for MENU"));
    // Two such pastes right behind each other, then a key: the second from where the
    // first left the cursor, 24,1.
    std::string other;
    for (int r = 1; r <= 30; ++r) other += std::string(100, static_cast<char>('a' + r % 26)) + "\r";
    term->send("\x1b[H" + pasted(lines) + pasted(other) + "Y");
    ASSERT_TRUE(term->wait_until([&] { return screen().row_text(24) == "Y" + std::string(79, 'b'); })) << rows(20, 5);
    for (int r = 1; r <= 23; ++r)
        EXPECT_EQ(screen().row_text(r).substr(1), std::string(79, static_cast<char>('A' + r % 26))) << r;
    EXPECT_TRUE(status_starts("ESC for MENU")) << "no part of them was a key";
}

// An empty paste, then typing in the same burst (as scripted input or key repeat while
// the painter is busy send it): the keys behind the paste are typed once, in order,
// and the painter goes quiet. Typing wraps within row 1, so the row holds the last 80
// letters and the cursor tells how many came.
TEST_F(BlocksOnATerminal, KeysRightBehindAPasteAreTypedOnce) {
    std::string letters;
    for (int i = 0; i < 300; ++i) letters += static_cast<char>('a' + i % 26);
    term->send(pasted("") + letters + kDown);
    ASSERT_TRUE(term->wait_until([&] { return screen().cursor().row == 2 && screen().cursor().col == 61; },
                                 std::chrono::seconds(10)))
        << rows(1, 3);
    EXPECT_TRUE(term->settle(std::chrono::milliseconds(500), std::chrono::seconds(5))) << "frames without end";
    EXPECT_EQ(screen().row_text(1), letters.substr(240, 60) + letters.substr(220, 20));
    EXPECT_EQ(screen().row_text(2), "");
    EXPECT_EQ(screen().cursor().row, 2) << "the Down behind the letters, once";
    EXPECT_EQ(screen().cursor().col, 61);
    EXPECT_TRUE(status_starts("ESC for MENU"));
}

TEST_F(BlocksOnATerminal, APasteThatNeverEndsEndsWhereItStopped) {
    term->send("\x1b[200~abc");
    ASSERT_TRUE(rows_are(1, {"abc"})) << rows(1, 2);
    // Keys again, as keys: Alt-B asks for its first corner.
    term->send("\x1b" "b");
    ASSERT_TRUE(status_starts("  << MARK  POSITION 1")) << screen().row_text(25);
    term->kill(SIGHUP);
    ASSERT_TRUE(term->wait_exit().has_value());
    EXPECT_FALSE(screen().alt_screen());
    EXPECT_FALSE(mode_left_on(term->output(), "\x1b[?2004h", "\x1b[?2004l")) << "bracketed paste off after SIGHUP";
    EXPECT_FALSE(mode_left_on(term->output(), "\x1b[?1000h", "\x1b[?1000l")) << "the mouse too";
}

TEST(ClipboardOnATerminal, NotWithTextpainterClipboard0NorOnTerminalsWithoutIt) {
    struct Case {
        std::vector<std::string> env;
        bool paste;  // bracketed paste asked for
    };
    const Case cases[] = {
        {{"TEXTPAINTER_CLIPBOARD=0"}, true},
        {{"TERM=linux", "TEXTPAINTER_CLIPBOARD"}, false},
        {{"TERM=vt100", "TEXTPAINTER_CLIPBOARD"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.env[0]);
        testsupport::TempFolder folder;
        painter_test::write_test_menus(folder);
        std::vector<std::string> env = {"TEXTPAINTER_SCREENS", "COMSPEC"};
        env.insert(env.end(), c.env.begin(), c.env.end());
        tp::PtyTerminal term({{PAINTER_PATH, "DEMO"}, env, folder.path()});
        term.send(" ");
        ASSERT_TRUE(term.wait_until([&] { return term.screen().row_text(25).starts_with("ESC for MENU"); }));
        EXPECT_EQ(term.output().find("\x1b[?2004h") != std::string::npos, c.paste);
        term.send("x\x1b[D\x1b" "b");
        ASSERT_TRUE(term.wait_until([&] { return term.screen().row_text(25).starts_with("  << MARK  POSITION 1"); }));
        term.send("\r\r");
        ASSERT_TRUE(term.wait_until([&] { return term.screen().row_text(25).starts_with("CURSOR KEYS"); }));
        term.send("c\r");
        ASSERT_TRUE(term.wait_until([&] { return term.screen().row_text(25).starts_with("ESC for MENU"); }));
        // Alt-V shows the copy was made.
        term.send("\x1b[B\x1bv");
        ASSERT_TRUE(term.wait_until([&] { return term.screen().row_text(2) == "x"; })) << term.screen().screen_text();
        EXPECT_EQ(term.output().find("\x1b]52"), std::string::npos);
        EXPECT_TRUE(term.screen().oscs().empty());
        term.kill(SIGTERM);
        EXPECT_TRUE(term.wait_exit().has_value());
    }
}

}  // namespace
