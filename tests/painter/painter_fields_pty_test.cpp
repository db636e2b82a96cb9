// A field's properties as a person sets them on a terminal: Alt-F as the terminal sends
// it, the painter's own FIELDPROP screen, the status line naming the field.
#include <gtest/gtest.h>
#include <signal.h>

#include "common/temp_folder.h"
#include "pty_terminal.h"

namespace {

TEST(PainterOnATerminal, AltFSetsAFieldsPropertiesAndTheStatusLineNamesIt) {
    testsupport::TempFolder folder;
    tp::PtyTerminal term({{PAINTER_PATH, "DEMO"}, {"COLORTERM=truecolor", "TEXTPAINTER_SCREENS", "COMSPEC"}, folder.path()});
    const tp::VtermScreen& screen = term.screen();
    term.send(" ");
    ASSERT_TRUE(term.wait_until([&] { return screen.row_text(25).starts_with("ESC for MENU"); })) << screen.screen_text();

    // A field typed, the cursor back on it: the status line names it at its right.
    term.send("Code: @@@@");
    term.send("\x1b[D");
    // (The * in column 80: the typing is not yet written.)
    ASSERT_TRUE(term.wait_until([&] { return screen.row_text(25).ends_with("text *"); })) << screen.screen_text();
    EXPECT_EQ(screen.row_text(25), "ESC for MENU, FILE:DEMO GRAPH:OFF     COLOR:OFF COL 1-80 ROW 1-24         text *");
    EXPECT_EQ(screen.row_text(25).find("text"), 74u) << "it ends at column 78";

    // Alt-F: the screen with the field's place; a name typed on row 25, then OK.
    term.send("\x1b" "f");
    ASSERT_TRUE(term.wait_until([&] { return term.screen_contains("FIELD ROW 1 COL 7 LEN 4"); })) << screen.screen_text();
    term.send("\r");
    ASSERT_TRUE(term.wait_until([&] { return screen.row_text(25).starts_with("NAME (A LETTER"); })) << screen.screen_text();
    term.send("code\r");
    ASSERT_TRUE(term.wait_until([&] { return screen.row_text(2).find("Name      code") != std::string::npos; }))
        << screen.screen_text();
    term.send("o\r");
    ASSERT_TRUE(term.wait_until([&] { return screen.row_text(25).ends_with("code text *"); })) << screen.screen_text();
    EXPECT_EQ(screen.row_text(1), "Code: @@@@") << "the screen is gone";
    EXPECT_EQ(screen.cursor().row, 1);
    EXPECT_EQ(screen.cursor().col, 10);

    // Off the field: no name; Alt-F there rings and says why.
    term.send("\x1b[B");
    ASSERT_TRUE(term.wait_until([&] {
        const std::string row = screen.row_text(25);
        return row.find("ROW 1-24") != std::string::npos && row.find("text") == std::string::npos;
    })) << screen.screen_text();
    term.send("\x1b" "f");
    ASSERT_TRUE(term.wait_until([&] { return screen.row_text(25).starts_with("ALT-F: THE CURSOR IS ON NO FIELD"); }))
        << screen.screen_text();
    EXPECT_GE(screen.bells(), 1);
    term.kill(SIGTERM);
    term.wait_exit();
}

}  // namespace
