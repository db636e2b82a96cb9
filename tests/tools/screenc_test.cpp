// screenc as the build runs it: a screen source in, its files out, or a refusal and no
// files at all.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "common/program_run.h"
#include "common/temp_folder.h"

namespace {

using testsupport::run_program;

// A screen of one row, row 2 from column 1, made into the files that `outputs` names.
std::string source(std::string_view row, std::string_view outputs) {
    int columns = 0;
    for (const char c : row) columns += (static_cast<unsigned char>(c) & 0xC0) != 0x80;  // UTF-8 starts
    return "screen S\nrect 1 " + std::to_string(columns) + " 2 2\noutputs " + std::string(outputs) + "\ntext\n" +
           std::string(row) + "\nend\n";
}

TEST(Screenc, RefusesInAScrTheBytesThatWouldActThere) {
    struct Case {
        const char* glyph;  // as the source gives it
        std::uint8_t byte;
        const char* hex;
    };
    // Bell, backspace, line feed, carriage return, end of file, escape.
    const Case cases[] = {{"•", 0x07, "07"}, {"◘", 0x08, "08"}, {"◙", 0x0A, "0A"},
                          {"♪", 0x0D, "0D"}, {"→", 0x1A, "1A"}, {"←", 0x1B, "1B"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hex);
        testsupport::TempFolder folder;
        const std::string row = std::string("a") + c.glyph + "b";
        folder.write("S.screen", source(row, "vrm scr"));
        const auto refused = run_program({SCREENC, "S.screen", folder.path()});
        EXPECT_EQ(refused.status, 1);
        EXPECT_EQ(refused.err, std::string("S.screen: row 2, column 2: character ") + c.hex + "h cannot stand in a .scr\n");
        EXPECT_FALSE(folder.exists("S.scr"));
        EXPECT_FALSE(folder.exists("S.vrm")) << "nothing is written";

        // In a screen image the same byte is only a cell.
        folder.write("S.screen", source(row, "vrm"));
        const auto image = run_program({SCREENC, "S.screen", folder.path()});
        EXPECT_EQ(image.status, 0) << image.err;
        const std::string vrm = folder.read("S.vrm");
        ASSERT_EQ(vrm.size(), 6u + 3 * 2);
        EXPECT_EQ(static_cast<std::uint8_t>(vrm[6 + 2]), c.byte);
    }
}

TEST(Screenc, NamesEveryRefusedCellAndTakesOtherControlGlyphs) {
    testsupport::TempFolder folder;
    folder.write("S.screen", source("•☺♫←", "scr"));
    const auto refused = run_program({SCREENC, "S.screen", folder.path()});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err,
              "S.screen: row 2, column 1: character 07h cannot stand in a .scr\n"
              "S.screen: row 2, column 4: character 1Bh cannot stand in a .scr\n");

    folder.write("S.screen", source("☺♫", "scr"));  // 01h and 0Eh print as glyphs
    const auto written = run_program({SCREENC, "S.screen", folder.path()});
    EXPECT_EQ(written.status, 0) << written.err;
    EXPECT_NE(folder.read("S.scr").find("\x01\x0E"), std::string::npos);
}

// A source with mistakes: each on its line, after the source's name, and no files.
TEST(Screenc, NamesTheLineOfEveryMistakeAndWritesNothing) {
    testsupport::TempFolder folder;
    folder.write("S.screen", "screen S\nrect 1 2 1 1\nborder 1O\ncolour a 7\ncolours\nab\nend\n");
    const auto refused = run_program({SCREENC, "S.screen", folder.path()});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "S.screen: line 3: border takes one number, 0 to 255\n");
    EXPECT_FALSE(folder.exists("S.vrm"));

    folder.write("S.screen", "screen S\nrect 1 2 1 1\ncolour a 7\ncolours\nab\nend\n");
    const auto keys = run_program({SCREENC, "S.screen", folder.path()});
    EXPECT_EQ(keys.status, 1);
    EXPECT_EQ(keys.err, "S.screen: line 5: no colour for key 'b'\n");
    EXPECT_FALSE(folder.exists("S.vrm"));
}

}  // namespace
