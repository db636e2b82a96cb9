// Start-up, the title screen and loading a design from its files.
#include <gtest/gtest.h>

#include <filesystem>

#include "painter_harness.h"
#include "pc/key_codes.h"
#include "screenfiles/screen_image.h"

namespace {

using namespace painter_test;

// Keys are queued on the host before run(). A session that uses them all up ends with
// input_ran_out, and the screen can then be checked as the last key left it.
class Startup : public PainterTest, public ::testing::Test {};

// Builds the bytes of a .vrm file: a header of a zero, first and last column, first and last row
// and the border colour, then the cells as pairs of character and attribute. The cells are not
// checked against the rectangle, so the tests below can also make images that are cut short, too
// long or off the screen.
std::string image(int fc, int lc, int fr, int lr, int border, std::string_view cells) {
    std::string s;
    for (int b : {0, fc, lc, fr, lr, border}) s += static_cast<char>(b);
    s += cells;
    return s;
}

TEST_F(Startup, WithoutANameTheScreenIsClearedAndTheProgramAborts) {
    host.type("x");
    const pc::Outcome out = run({});
    EXPECT_EQ(out.status, 255);
    EXPECT_EQ(out.stderr_text, "\nABORT:- \nMISSING SCREEN NAME \n");
    EXPECT_EQ(host.transcript, "\x1b[0;37;40m\x1b[2J") << "only the colours and the clear were drawn";
    // The key typed above is still queued, so the abort comes before the title would wait for one.
    EXPECT_EQ(host.keys_left(), 1u);
}

TEST_F(Startup, ANameLongerThanTheBufferIsRefused) {
    const pc::Outcome out = run({std::string(70, 'A')});
    EXPECT_EQ(out.status, 255);
    EXPECT_EQ(out.stderr_text, "\nABORT:- \nSCREEN NAME LONGER THAN 69 CHARACTERS \n");
    // This key is for the second run only, to get past its title; the refused run needs none.
    host.type(" ");
    EXPECT_TRUE(run({std::string(69, 'A')}).input_ran_out) << "69 characters are taken";
}

TEST_F(Startup, TitleScreenWaitsForAKeyThenTheDesignStartsBlank) {
    folder.write("tableau.scr", "\x1b[2J\x1b[3;10f\x1b[1;33;44mTHE TITLE\r\n");
    // If only the first byte were taken, 72 would be left over as the code of the letter H and
    // reach the design as typing; the cursor still in column 1 below rules that out.
    host.ext(72);  // an extended key: both bytes are taken
    const pc::Outcome out = run();
    EXPECT_TRUE(out.input_ran_out);
    EXPECT_NE(host.transcript.find("THE TITLE"), std::string::npos);
    EXPECT_EQ(row_text(3, 10, 18), std::string(9, ' ')) << "the title is gone";
    EXPECT_EQ(cell(3, 10).attr, 0x07);
    EXPECT_EQ(row_text(25, 1, 23), "ESC for MENU, FILE:DEMO");
    EXPECT_EQ(cursor_row(), 1);
    EXPECT_EQ(cursor_col(), 1);
    EXPECT_FALSE(machine.video().cursor_hidden());
}

TEST_F(Startup, DesignFromItsScreenImage) {
    // Columns 10..20, rows 5..8 (44 cells), border 1; "@" shows as itself, a field.
    std::string cells;
    // Eleven columns by four rows make the 44 cells, stored row by row, so cell i lies in row 5 +
    // i / 11 and column 10 + i % 11.
    for (int i = 0; i < 44; ++i) {
        cells += i == 0 ? '@' : static_cast<char>('a' + i % 26);
        cells += '\x1e';
    }
    folder.write("DEMO.vrm", image(10, 20, 5, 8, 1, cells));
    // Both files exist here, so the blank row 1 at the end shows that the screen image wins over
    // the screen file.
    folder.write("DEMO.scr", "scr text that must not be shown\r\n");
    host.type(" ");
    run();
    EXPECT_EQ(cell(5, 10), (pc::Cell{'@', 0x1E}));
    EXPECT_EQ(cell(5, 11), (pc::Cell{'b', 0x1E}));
    // The last cell, i = 43: 43 % 26 is 17, the letter r.
    EXPECT_EQ(cell(8, 20).ch, 'a' + 43 % 26);
    EXPECT_EQ(cell(4, 10).attr, 0x7F) << "outside the region taken from the header";
    EXPECT_EQ(cell(9, 15).attr, 0x7F);
    EXPECT_EQ(machine.video().border, 1);
    EXPECT_NE(row_text(25).find("COL 10-20 ROW 5-8"), std::string::npos);
    EXPECT_EQ(row_text(1), std::string(80, ' '));
}

TEST_F(Startup, DesignFromItsScreenFileWhenThereIsNoImage) {
    folder.write("DEMO.scr", "\x1b[1;1f\x1b[0;37;44mNAME: @@@@\r\n\x1b[2;1f\x1b[1;33;40mSECOND\r\n");
    host.type(" ");
    run();
    EXPECT_EQ(row_text(1, 1, 10), "NAME: @@@@") << "a screen file shows its @ as it is";
    // SGR 37 on 44 is light grey (7) on blue (1), hence 0x17; bold 33 on 40 is yellow (0x0E) on
    // black. ANSI and the attribute byte number the colours differently, so the digits do not
    // carry over.
    EXPECT_EQ(cell(1, 1).attr, 0x17);
    EXPECT_EQ(cell(2, 1), (pc::Cell{'S', 0x0E}));
    // A screen file has no border byte as the image header does, so the border is the default 7.
    EXPECT_EQ(machine.video().border, 7);
    EXPECT_NE(row_text(25).find("COL 1-80 ROW 1-24"), std::string::npos);
}

TEST_F(Startup, ScreenFileShowsOnlyItsFirst24Lines) {
    std::string scr;
    for (int i = 1; i <= 30; ++i) scr += "line " + std::to_string(i) + "\r\n";
    scr += "no line end";
    folder.write("DEMO.scr", scr);
    host.type(" ");
    run();
    // Row 1 still holding the first line shows that nothing scrolled, as printing all 30 lines
    // would have made it do.
    EXPECT_EQ(row_text(1, 1, 6), "line 1");
    EXPECT_EQ(row_text(24, 1, 7), "line 24");
}

// A screen file whose lines wrap would scroll its first rows away: the picture stops
// where the screen would scroll, its top stays on row 1.
TEST_F(Startup, AScreenFileStopsWhereTheScreenWouldScroll) {
    // The 240 characters fill rows 2 to 4, so line n of the file lands on row n + 2. The file has
    // just 24 lines, so a limit that counts lines alone would let it all through and scroll TOP
    // away.
    std::string scr = "TOP\r\n" + std::string(240, 'w') + "\r\n";  // three rows
    for (int n = 3; n <= 24; ++n) scr += "line " + std::to_string(n) + "\r\n";
    folder.write("DEMO.scr", scr);
    folder.write("tableau.scr", scr);
    host.type(" ");
    run();
    // The transcript holds all that was drawn in the session, and the same text serves as title
    // and design, so one search covers both.
    EXPECT_EQ(host.transcript.find("line 24"), std::string::npos) << "neither the title nor the design printed it";
    EXPECT_EQ(row_text(1, 1, 4), "TOP ");
    EXPECT_EQ(row_text(5, 1, 7), "line 3 ");
    EXPECT_EQ(row_text(24, 1, 8), "line 22 ");
    EXPECT_EQ(row_text(25, 1, 23), "ESC for MENU, FILE:DEMO");
}

TEST_F(Startup, LastLineWithoutLineEndIsShownInFull) {
    folder.write("DEMO.scr", "first\r\nlast without end");
    host.type(" ");
    run();
    EXPECT_EQ(row_text(2, 1, 16), "last without end");
}

TEST_F(Startup, ImpossibleOrShortImagesStayInsideTheScreenAndTheirData) {
    struct Case {
        const char* name;
        std::string bytes;
        bool region_taken;
        bool border_taken;
        int row, col;  // a cell that must show 'X'
        const char* status;  // the region on the status line
    };
    // More cells than any case needs; each takes as many bytes as it wants, two to a cell.
    const std::string x_cells = [] {
        std::string s;
        for (int i = 0; i < 2100; ++i) s += "X\x1f";
        return s;
    }();
    // A rectangle off the screen gives neither region nor border, yet its cells are still drawn
    // where they fall on the screen. One that only reaches row 25 is cut to row 24, since row 25
    // is the status line; one lying wholly on row 25 leaves no region but still gives its border.
    // In the first case 75..120 is 46 columns, so 92 bytes are a full set of cells.
    const Case cases[] = {
        {"columns beyond 80", image(75, 120, 3, 3, 2, x_cells.substr(0, 92)), false, false, 3, 80, "COL 1-80 ROW 1-24"},
        {"rows beyond 25", image(1, 2, 24, 40, 2, x_cells.substr(0, 68)), false, false, 24, 2, "COL 1-80 ROW 1-24"},
        {"first after last", image(20, 10, 3, 3, 2, x_cells.substr(0, 40)), false, false, 0, 0, "COL 1-80 ROW 1-24"},
        {"fewer cells than the rectangle", image(1, 80, 1, 24, 2, x_cells.substr(0, 10)), true, true, 1, 5,
         "COL 1-80 ROW 1-24"},
        {"a header only", image(5, 6, 5, 6, 2, ""), true, true, 0, 0, "COL 5-6 ROW 5-6"},
        {"rows 20..25 end at 24", image(1, 80, 20, 25, 2, x_cells.substr(0, 960)), true, true, 24, 80,
         "COL 1-80 ROW 20-24"},
        {"row 25 only", image(1, 80, 25, 25, 2, x_cells.substr(0, 160)), false, true, 0, 0, "COL 1-80 ROW 1-24"},
    };
    for (const auto& c : cases) {
        PainterTest t;
        t.folder.write("DEMO.vrm", c.bytes);
        t.host.type(" ");
        t.host.key(pc::key::kEnter);  // the status line again, after what row 25 says of the file
        EXPECT_TRUE(t.run().input_ran_out) << c.name;
        // Row 0 stands for a case with no cell to look at.
        if (c.row) {
            EXPECT_EQ(t.cell(c.row, c.col).ch, 'X') << c.name;
        }
        // Each header asks for border 2, so 7 means that the default was kept.
        EXPECT_EQ(t.machine.video().border, c.border_taken ? 2 : 7) << c.name;
        EXPECT_NE(t.row_text(25).find(c.status), std::string::npos) << c.name << ": " << t.row_text(25);
    }
}

TEST_F(Startup, ATruncatedImageDrawsOnlyTheCellsItHolds) {
    folder.write("DEMO.vrm", image(1, 80, 1, 24, 7, std::string("ABCDE\x1fG", 7)));  // three and a half cells
    host.type(" ");
    run();
    EXPECT_EQ(cell(1, 1), (pc::Cell{'A', 'B'}));
    EXPECT_EQ(cell(1, 2), (pc::Cell{'C', 'D'}));
    EXPECT_EQ(cell(1, 3), (pc::Cell{'E', 0x1F}));
    // The G has no attribute byte after it, so it is not drawn and the cell keeps its blank.
    EXPECT_EQ(cell(1, 4), (pc::Cell{' ', 0x07}));
}

// A name given with one of the design's suffixes (as tab completion gives it) names
// the design itself; a folder before it is where the design's files are.
TEST(StartupName, ASuffixOrAFolderGivenWithTheNameNamesTheDesign) {
    struct Case {
        const char* given;
        const char* folder;  // where SAMPLE.vrm lies, "" for the current one
        const char* shown;   // after FILE: on the status line
    };
    // The suffix counts in either case of letters, and only at the end of the name: the folder
    // old.vrm keeps its own.
    const Case cases[] = {
        {"SAMPLE", "", "SAMPLE"},
        {"SAMPLE.vrm", "", "SAMPLE"},
        {"SAMPLE.VRM", "", "SAMPLE"},
        {"sample.Scr", "", "sample"},
        {"SAMPLE.dfd", "", "SAMPLE"},
        {"SAMPLE.prg", "", "SAMPLE"},
        {"SAMPLE.DAT", "", "SAMPLE"},
        {"sub/SAMPLE.vrm", "sub/", "sub/SAMPLE"},
        {"old.vrm/SAMPLE.vrm", "old.vrm/", "old.vrm/SAMPLE"},
        {"./sub/SAMPLE", "sub/", "./sub/SAMPLE"},
    };
    // The literals are split because a hex escape takes in every hex digit after it: \x1e followed
    // directly by A or E would be read as one longer number.
    const std::string sample = image(1, 6, 1, 1, 7, "S\x1e" "A\x1e" "M\x1e" "P\x1e" "L\x1e" "E\x1e");
    for (const Case& c : cases) {
        PainterTest t;
        write_test_menus(t.folder);
        const std::string dir = c.folder;
        if (!dir.empty()) std::filesystem::create_directory(t.folder.path() + "/" + dir);
        t.folder.write(dir + "SAMPLE.vrm", sample);
        // Past the title, then WRITE (I), keep the name (K), the screen image (V), leave (L).
        t.host.type(" ");
        t.host.key(pc::key::kEsc);
        for (char letter : std::string("IKVL")) t.host.key(static_cast<std::uint8_t>(letter)).key(pc::key::kEnter);
        EXPECT_TRUE(t.run({c.given}).input_ran_out) << c.given;
        EXPECT_EQ(t.row_text(1, 1, 6), "SAMPLE") << c.given << ": the design was read";
        // The text before the name is 19 characters long. The blank compared after the name proves
        // that no suffix is shown: SAMPLE.vrm would have a dot there.
        EXPECT_EQ(t.row_text(25, 1, 40).substr(0, 19 + std::string(c.shown).size() + 1),
                  "ESC for MENU, FILE:" + std::string(c.shown) + " ")
            << c.given;
        // Equal bytes mean that the region, border and colours read from the file also went back
        // into it.
        EXPECT_EQ(t.folder.read(dir + "SAMPLE.vrm"), sample) << c.given << ": written back in its place";
        // A suffix added to a name that already had one would leave a file such as SAMPLE.vrm.vrm.
        for (const auto& e : std::filesystem::recursive_directory_iterator(t.folder.path()))
            EXPECT_EQ(e.path().filename().string().find(".vrm."), std::string::npos) << c.given << ": " << e.path();
    }
}

// A screen image that no writer makes is drawn as far as it goes, row 25 says what is
// wrong with it, and the file stays as it is until the user writes the design.
TEST(StartupDamagedImage, IsNamedOnRow25AndKeptUntilWrite) {
    std::string random(300, '\0');
    // A fixed seed and unsigned arithmetic, which wraps, give the same bytes on each run; the top
    // byte of each state is used.
    std::uint32_t x = 12345;
    for (char& ch : random) ch = static_cast<char>((x = x * 1103515245 + 12345) >> 24);
    random[1] = static_cast<char>(0xC1);  // a first column past 80, as most random bytes give
    struct Case {
        const char* name;
        std::string bytes;
        std::string why;  // "" for a sound image
    };
    // The rectangle is judged before the amount of data: columns 70..90 are 21 cells and have
    // their full 42 bytes, yet the rectangle is what is named. Only whole cells count, so 11 bytes
    // are 5 cells of 80 * 24 = 1920. Rows up to 25 are sound, although row 25 is not part of the
    // design.
    const Case cases[] = {
        {"empty", "", "SHORTER THAN ITS HEADER"},
        {"less than a header", std::string("\0\1\x50", 3), "SHORTER THAN ITS HEADER"},
        {"random bytes", random, "RECTANGLE OFF THE SCREEN"},
        {"first row after the last", image(1, 80, 9, 3, 7, ""), "RECTANGLE OFF THE SCREEN"},
        {"columns past 80", image(70, 90, 1, 1, 7, std::string(42, 'x')), "RECTANGLE OFF THE SCREEN"},
        {"cut short", image(1, 80, 1, 24, 7, std::string(11, 'x')), "5 OF 1920 CELLS"},
        {"a header alone", image(5, 6, 5, 6, 2, ""), "0 OF 4 CELLS"},
        {"bytes past its cells", image(1, 2, 1, 1, 7, "a\x1e" "b\x1e" "c"), "BYTES PAST ITS CELLS"},
        {"sound", image(1, 2, 1, 1, 7, "a\x1e" "b\x1e"), ""},
        {"sound, rows up to 25", image(1, 1, 24, 25, 7, "a\x1e" "b\x1e"), ""},
    };
    for (const Case& c : cases) {
        PainterTest t;
        write_test_menus(t.folder);
        t.folder.write("DEMO.vrm", c.bytes);
        t.host.type(" ");
        // No key follows the one for the title, so what row 25 says of the file is still there.
        EXPECT_TRUE(t.run().input_ran_out) << c.name;
        std::string row25 = t.row_text(25);
        while (!row25.empty() && row25.back() == ' ') row25.pop_back();
        if (c.why.empty()) {
            EXPECT_TRUE(row25.starts_with("ESC for MENU, FILE:DEMO ")) << c.name << ": " << row25;
        } else {
            EXPECT_EQ(row25, "DEMO.vrm IS DAMAGED (" + c.why + "); KEPT UNTIL WRITE") << c.name;
            EXPECT_EQ(t.cell(25, 1).attr, 0x4F) << c.name;
        }

        // Typing, Enter and reading the design again leave the file alone; WRITE replaces it.
        PainterTest w;
        write_test_menus(w.folder);
        w.folder.write("DEMO.vrm", c.bytes);
        w.host.type(" ");
        w.host.type("typed\r");
        w.host.key(pc::key::kEsc).type("W\r");  // read
        EXPECT_TRUE(w.run().input_ran_out) << c.name;
        // Compared for the sound images too: neither typing nor reading writes to the file.
        EXPECT_EQ(w.folder.read("DEMO.vrm"), c.bytes) << c.name;
        if (!c.why.empty()) {
            EXPECT_TRUE(w.row_text(25).starts_with("DEMO.vrm IS DAMAGED (")) << c.name << ": read again, said again";
        }
        if (c.why.empty()) continue;
        // A second run in the same folder starts from the title again and loads the damaged file
        // anew before WRITE replaces it.
        w.host.type(" ");
        w.host.key(pc::key::kEsc).type("I\rK\rV\rL\r");  // WRITE, keep the name, the screen image, leave
        EXPECT_TRUE(w.run().input_ran_out) << c.name;
        const std::string written = w.folder.read("DEMO.vrm");
        // Stops here if the header is not there, since its bytes are indexed next.
        ASSERT_GE(written.size(), 6U) << c.name;
        const auto header_byte = [&](std::size_t i) {
            // Through unsigned char, as a plain char may be signed and would turn bytes from 128
            // up into negative numbers.
            return static_cast<int>(static_cast<unsigned char>(written[i]));
        };
        // First and last are both included, hence the + 1: columns 1..80 and rows 1..24 give 1920
        // cells and a file of 6 + 3840 bytes.
        const int cells = (header_byte(2) - header_byte(1) + 1) * (header_byte(4) - header_byte(3) + 1);
        EXPECT_EQ(written.size(), 6U + 2U * static_cast<std::size_t>(cells)) << c.name << ": written anew, whole";
    }
}

}  // namespace
