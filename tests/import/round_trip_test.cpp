// vrmexport's ansi output, at every colour depth, read back by the import: the design
// again, every character in every attribute. And the painter's own screen files: the
// cells the painter shows for them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "common/temp_folder.h"
#include "export/ansi.h"
#include "export/read_design.h"
#include "import/picture.h"

namespace {

TEST(RoundTrip, EveryCharacterInEveryAttributeAtEveryDepth) {
    for (const host::ColourDepth depth : {host::ColourDepth::true_colour, host::ColourDepth::c256, host::ColourDepth::c16}) {
        for (int a = 0; a < 256; ++a) {
            exporter::ScreenCells design;
            design.cells.fill(pc::Cell{0x20, 0x07});
            // The 256 characters from row 2 on, so full rows and a part row; one cell of
            // another attribute before each row's end.
            for (int i = 0; i < 256; ++i)
                design.set(2 + i / 80, 1 + i % 80, pc::Cell{static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(a)});
            design.set(7, 80, pc::Cell{'z', static_cast<std::uint8_t>(a ^ 0x3C)});
            const importer::Picture p = importer::read_picture(exporter::to_ansi(design, depth), {});
            for (int r = 1; r <= 24; ++r)
                for (int c = 1; c <= 80; ++c) {
                    pc::Cell want = design.at(r, c);
                    if (want.ch == 0x00) want.ch = 0x20;  // exported as the blank it shows
                    ASSERT_EQ(p.at(r, c), want) << "attribute " << a << ", depth " << static_cast<int>(depth) << ", cell " << r
                                                << "," << c;
                }
        }
    }
}

// The same file through vrmimport and as the painter prints NAME.scr (vrmexport reads
// a design as the painter loads it): the same cells.
TEST(RoundTrip, AScreenFileGivesTheCellsThePainterShows) {
    for (const std::string& file : {std::string(TP_SAMPLES) + "/SAMPLE.scr", std::string(TP_SAMPLES) + "/../tableau.scr",
                                    std::string(TP_SAMPLES) + "/../tablhlp.scr"}) {
        std::ifstream in(file, std::ios::binary);
        const std::string bytes(std::istreambuf_iterator<char>(in), {});
        ASSERT_FALSE(bytes.empty()) << file;
        testsupport::TempFolder folder;
        folder.write("SHOWN.scr", bytes);
        const exporter::ScreenCells shown = exporter::read_design("SHOWN");
        const importer::Picture p = importer::read_picture(bytes, {importer::Encoding::cp437, false, 1, 1});
        for (int r = 1; r <= 24; ++r)
            for (int c = 1; c <= 80; ++c) ASSERT_EQ(p.at(r, c), shown.at(r, c)) << file << ", cell " << r << "," << c;
        const importer::Picture automatic = importer::read_picture(bytes, {});
        EXPECT_FALSE(automatic.utf8) << file << ": code page 437 bytes that are no UTF-8";
    }
}

}  // namespace
