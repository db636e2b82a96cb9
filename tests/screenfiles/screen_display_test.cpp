// Showing an ANSI screen file: how its lines reach the console.
#include "screenfiles/screen_display.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/escaped.h"
#include "common/temp_folder.h"
#include "design.h"
#include "host/scripted_host.h"
#include "pc/machine.h"

namespace {

using testsupport::escaped;

class ScreenDisplay : public ::testing::Test {
protected:
    testsupport::TempFolder folder;
    host::ScriptedHost host;
    pc::Machine machine{host};

    void show(const std::string& scr) {
        folder.write("S.scr", scr);
        pc::MachineScope scope(machine);
        screenfiles::show_screen_file("S");
    }
    pc::Cell cell(int row, int col) const { return machine.video().cell(row, col); }
    std::string row_text(int row, int from = 1, int to = 80) const {
        std::string s;
        for (int c = from; c <= to; ++c) s += static_cast<char>(cell(row, c).ch);
        return s;
    }
};

// A line of more than 1023 characters is read in pieces of 1024; they are printed one
// after the other, and a sequence cut between two pieces still acts.
TEST_F(ScreenDisplay, ALongLineGoesOnWhereEachPieceStopped) {
    // 1020 characters, then ESC[41m across the end of the first piece (its ESC [ 4 are
    // characters 1021-1023 and 1024 of the piece; 1m starts the next).
    show(std::string(1020, 'A') + "\x1b[41m" + std::string(10, 'B') + "\r\nZ\r\n");
    for (int r = 1; r <= 12; ++r) ASSERT_EQ(row_text(r), std::string(80, 'A')) << "row " << r;
    EXPECT_EQ(row_text(13), std::string(60, 'A') + std::string(10, 'B') + std::string(10, ' '));
    EXPECT_EQ(cell(13, 61).attr, 0x47);
    EXPECT_EQ(cell(14, 1), (pc::Cell{'Z', 0x47})) << "the line after the long one starts on a row of its own";
    EXPECT_EQ(row_text(14, 2, 3), "  ");
}

TEST_F(ScreenDisplay, ALineOfExactlyOnePieceAndItsLineEnd) {
    show(std::string(1024, 'c') + "\r\nZ\r\n");
    // 1024 = 12 full rows and 64 cells; the line end comes with the next read.
    EXPECT_EQ(row_text(13, 1, 65), std::string(64, 'c') + ' ');
    EXPECT_EQ(cell(14, 1).ch, 'Z');
}

// The 24 lines that are shown are lines of the file, however many pieces each takes.
TEST_F(ScreenDisplay, ALongLineCountsAsOneOfThe24) {
    std::string scr = "\x1b[1;1fFIRST";
    while (scr.size() < 2200) scr += "\x1b[0;37;40m";  // long, but it does not move on
    scr += "\r\n";
    for (int n = 2; n <= 25; ++n) scr += "line " + std::to_string(n) + "\r\n";
    show(scr);
    EXPECT_EQ(row_text(1, 1, 6), "FIRST ");
    EXPECT_EQ(row_text(2, 1, 7), "line 2 ");
    EXPECT_EQ(row_text(24, 1, 8), "line 24 ");
    EXPECT_EQ(host.transcript.find("line 25"), std::string::npos) << escaped(host.transcript.substr(2200));
}

// Printing stops where the screen would scroll: the rows drawn stay where the file drew
// them, the rest of the file is not printed, and only what was printed reaches the
// standard output.
TEST_F(ScreenDisplay, PrintingStopsBeforeTheScreenWouldScroll) {
    struct Row {
        int row;
        std::string text;  // from column 1
    };
    struct Case {
        const char* name;
        std::string scr;
        std::vector<Row> rows;
        std::string transcript_end;  // the standard output ends with this
    };
    std::string wrapping = "TOP\r\n" + std::string(160, 'w') + "\r\n";  // a line taking two rows
    for (int n = 3; n <= 24; ++n) wrapping += "line " + std::to_string(n) + "\r\n";
    const std::string x80(80, 'x');
    const Case cases[] = {
        {"a line end on row 25", wrapping,
         {{1, "TOP "}, {2, std::string(80, 'w')}, {3, std::string(80, 'w')}, {4, "line 3 "}, {25, "line 24 "}},
         "line 24\r"},
        {"a wrap on row 25", "TOP\r\n\x1b[25;1f" + x80 + "y\r\nnever\r\n", {{1, "TOP "}, {24, " "}, {25, x80}},
         "\x1b[25;1f" + x80},
        {"a sequence that would carry the wrap out on row 25", "TOP\x1b[25;1f" + x80 + "\x1b[3Cnever",
         {{1, "TOP "}, {25, x80}}, x80 + "\x1b[3C"},
        {"a last line on row 25 without a line end is shown", "TOP\x1b[25;1flast", {{1, "TOP "}, {25, "last "}},
         "last"},
    };
    for (const Case& c : cases) {
        host.transcript.clear();
        machine.console().write("\x1b[2J");
        show(c.scr);
        for (const Row& r : c.rows)
            EXPECT_EQ(row_text(r.row, 1, static_cast<int>(r.text.size())), r.text) << c.name << ", row " << r.row;
        EXPECT_TRUE(host.transcript.ends_with(c.transcript_end)) << c.name << ": " << escaped(host.transcript);
        EXPECT_EQ(host.transcript.find("never"), std::string::npos) << c.name;
    }
}

// Only the screen file's printing stops; the console goes on as before.
TEST_F(ScreenDisplay, LaterOutputScrollsAgain) {
    show("\x1b[25;1fA\r\nnever");
    pc::MachineScope scope(machine);
    machine.write_stdout("\r\nB");
    EXPECT_EQ(cell(24, 1).ch, 'A');
    EXPECT_EQ(cell(25, 1).ch, 'B');
}

}  // namespace
