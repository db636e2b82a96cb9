// A design read as the painter loads it, and the files that are no design.
#include <gtest/gtest.h>

#include "common/temp_folder.h"
#include "export/read_design.h"
#include "export_support.h"

namespace {

using exporter::ExportError;
using exporter::read_design;

// The returned text for a call that succeeds differs from the expected messages, so a missing
// error shows up as an ordinary mismatch.
std::string message_of(const std::string& name) {
    try {
        read_design(name);
    } catch (const ExportError& e) {
        return e.what();
    }
    return "(no error)";
}

TEST(ReadDesign, AScreenImageDrawsItsRectangleWithFieldMarkersAsBlanks) {
    testsupport::TempFolder folder;
    // Columns 10..12, rows 5..6, border colour 1: "A@B" in 1Fh and "CDE" in 4Eh.
    folder.write("FORM.VRM", std::string{0, 10, 12, 5, 6, 1} + "A\x1f@\x1f" "B\x1f" "C\x4e" "D\x4e" "E\x4e");
    const auto s = read_design("FORM");  // names are matched without regard to case
    EXPECT_EQ(s.rows, 24);
    EXPECT_EQ(s.border, 1);
    EXPECT_EQ(s.at(5, 10), (pc::Cell{'A', 0x1F}));
    EXPECT_EQ(s.at(5, 11), (pc::Cell{' ', 0x1F})) << "a field marker is drawn as a blank in its colour";
    EXPECT_EQ(s.at(6, 12), (pc::Cell{'E', 0x4E}));
    EXPECT_EQ(s.at(5, 9), (pc::Cell{' ', 0x07})) << "outside the rectangle the blank screen stays";
    EXPECT_EQ(s.at(24, 80), (pc::Cell{' ', 0x07}));
}

TEST(ReadDesign, AScreenFileIsPlayedThroughTheConsole) {
    testsupport::TempFolder folder;
    // Bright yellow on blue, 1;33;44, becomes 0x1E. The last text ends in column 80 of row 24, and
    // the line end after it must not scroll the design up.
    folder.write("FORM.scr", "\x1b[2J\x1b[2;3f\x1b[1;33;44mHi @@\r\n\x1b[24;79f\x1b[0;37;40mxy\r\n");
    const auto s = read_design("FORM");
    EXPECT_EQ(s.at(2, 3), (pc::Cell{'H', 0x1E}));
    EXPECT_EQ(s.at(2, 6), (pc::Cell{'@', 0x1E})) << "a screen file shows its field markers";
    EXPECT_EQ(s.at(24, 80), (pc::Cell{'y', 0x07}));
    EXPECT_EQ(s.border, 7) << "a screen file has no border colour";
}

TEST(ReadDesign, TheScreenImageWinsOverTheScreenFile) {
    testsupport::TempFolder folder;
    // A rectangle of one cell, so both files would draw at row 1, column 1 and the character there
    // tells which was read.
    folder.write("FORM.vrm", std::string{0, 1, 1, 1, 1, 7} + "V\x07");
    folder.write("FORM.scr", "S\r\n");
    EXPECT_EQ(read_design("FORM").at(1, 1).ch, 'V');
}

TEST(ReadDesign, FilesThatAreNoDesign) {
    testsupport::TempFolder folder;
    folder.write("SHORT.vrm", std::string{0, 1, 80});
    // The rectangle has 80 x 24 cells of two bytes each, 3840 in all.
    folder.write("FEW.vrm", std::string{0, 1, 80, 1, 24, 7} + std::string(100, 'x'));
    // 21 columns in one row need exactly these 42 bytes, so the size is right and the position
    // alone is at fault.
    folder.write("OFF.vrm", std::string{0, 70, 90, 1, 1, 7} + std::string(42, 'x'));
    // With the top row below the bottom row no sensible cell count exists, so the rectangle has to
    // be judged before the number of bytes.
    folder.write("UPSIDE.vrm", std::string{0, 1, 80, 10, 5, 7});
    folder.write("SHORT.scr", "a screen file is never read while a .vrm opens\r\n");
    const struct {
        const char* name;
        const char* message;
    } cases[] = {
        {"NONE", "no design NONE: NONE.vrm does not exist and NONE.scr does not exist"},
        {"SHORT", "SHORT.vrm is shorter than its 6-byte header"},
        {"FEW", "FEW.vrm holds 100 bytes of cells; its rectangle needs 3840"},
        {"OFF", "OFF.vrm: its rectangle (columns 70..90, rows 1..1) does not lie on the 80 x 25 screen"},
        {"UPSIDE", "UPSIDE.vrm: its rectangle (columns 1..80, rows 10..5) does not lie on the 80 x 25 screen"},
    };
    for (const auto& c : cases) EXPECT_EQ(message_of(c.name), c.message);
}

}  // namespace
