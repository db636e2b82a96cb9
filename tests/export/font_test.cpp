// Console fonts: both PSF versions with their Unicode tables, and the glyphs of code
// page 437 that the default fonts give.
#include <gtest/gtest.h>
#include <zlib.h>

#include "common/temp_folder.h"
#include "export/cell_font.h"
#include "export/psf_font.h"
#include "export/screen_cells.h"

namespace {

using exporter::ExportError;
using exporter::parse_psf;
using exporter::PsfFont;

using Bytes = std::vector<std::uint8_t>;

// A font of `count` glyphs 8 x 4 whose glyph g has the row pattern g in every row.
Bytes psf1(int count, const Bytes& table) {
    // The third byte holds the flags: bit 0 for 512 glyphs, bit 1 for a Unicode table. The header
    // has no other count, so count must be 256 or 512. The last byte is the height, which is also
    // the bytes per glyph, as rows are 8 wide.
    Bytes b = {0x36, 0x04, static_cast<std::uint8_t>((count == 512 ? 1 : 0) | (table.empty() ? 0 : 2)), 4};
    for (int g = 0; g < count; ++g)
        for (int y = 0; y < 4; ++y) b.push_back(static_cast<std::uint8_t>(g));
    b.insert(b.end(), table.begin(), table.end());
    return b;
}

void le16(Bytes& b, unsigned v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
void le32(Bytes& b, unsigned v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// A PSF2 font of 3 glyphs 10 x 2 (two bytes a row): glyph g has pixel g on in row 0.
Bytes psf2(const std::string& table) {
    Bytes b;
    // Eight 32-bit fields, low byte first: magic, version, header size, flags, number of glyphs,
    // bytes per glyph, height, width. A glyph takes 4 bytes because a row of 10 pixels needs two.
    le32(b, 0x864AB572);
    le32(b, 0);
    le32(b, 32);
    le32(b, table.empty() ? 0 : 1);
    le32(b, 3);
    le32(b, 4);
    le32(b, 2);
    le32(b, 10);
    for (int g = 0; g < 3; ++g) {
        Bytes rows(4, 0);
        // The leftmost pixel is the highest bit: glyph 2 gets 20h in its first byte.
        rows[static_cast<std::size_t>(g / 8)] = static_cast<std::uint8_t>(0x80 >> (g % 8));
        b.insert(b.end(), rows.begin(), rows.end());
    }
    b.insert(b.end(), table.begin(), table.end());
    return b;
}

TEST(PsfFont, VersionOneWithItsUnicodeTable) {
    Bytes table;
    // Each glyph has an entry, ended by FFFFh even when it is empty, as the glyph's number is its
    // place in the table. FFFEh starts a sequence of several code points, here a letter with a
    // combining accent.
    for (int g = 0; g < 256; ++g) {
        if (g == 0x41) le16(table, 'A'), le16(table, 0x0391);  // Latin A and Greek Alpha
        if (g == 0x42) le16(table, 0xFFFE), le16(table, 'B'), le16(table, 0x0301);  // only a sequence
        if (g == 0x43) le16(table, 'C'), le16(table, 0xFFFE), le16(table, 'D'), le16(table, 0x0301);
        le16(table, 0xFFFF);
    }
    const PsfFont f = parse_psf(psf1(256, table), "test");
    EXPECT_EQ(f.width, 8);
    EXPECT_EQ(f.height, 4);
    EXPECT_EQ(f.glyph_count, 256);
    EXPECT_EQ(f.find('A'), 0x41);
    EXPECT_EQ(f.find(0x0391), 0x41);
    EXPECT_EQ(f.find('B'), std::nullopt) << "a combining sequence is not the character";
    EXPECT_EQ(f.find('C'), 0x43);
    EXPECT_EQ(f.find('D'), std::nullopt);
    // Glyph 0x41 is the row pattern 01000001.
    EXPECT_TRUE(f.pixel(0x41, 1, 3));
    EXPECT_TRUE(f.pixel(0x41, 7, 0));
    EXPECT_FALSE(f.pixel(0x41, 0, 0));
}

TEST(PsfFont, VersionTwoWithUtf8TableAndWideRows) {
    // The same kind of table in UTF-8, where FFh ends a glyph's entry and FEh starts a sequence.
    // Glyph 1 is x and the sequence of y with an accent, so y alone must not be found.
    const std::string table = std::string("\xE2\x95\x94") + "\xFF" + "x\xFE" "y\xCC\x81" "\xFF" "\xC3\xA5" "\xFF";
    const PsfFont f = parse_psf(psf2(table), "test");
    EXPECT_EQ(f.width, 10);
    EXPECT_EQ(f.height, 2);
    EXPECT_EQ(f.row_bytes(), 2);
    EXPECT_EQ(f.find(0x2554), 0);
    EXPECT_EQ(f.find('x'), 1);
    EXPECT_EQ(f.find('y'), std::nullopt);
    EXPECT_EQ(f.find(0x00E5), 2);
    EXPECT_TRUE(f.pixel(2, 2, 0));
    // Pixel 9 is in the second byte of the row, and the next check reads row 1, so a wrong row
    // length would show up in these two.
    EXPECT_FALSE(f.pixel(2, 9, 0));
    EXPECT_FALSE(f.pixel(2, 2, 1));
}

TEST(PsfFont, FilesThatAreNoFont) {
    // Returns the text of the error, or a fixed text when the font was accepted, so that a missing
    // error fails the comparison too.
    const auto message = [](const Bytes& b) {
        try {
            parse_psf(b, "F");
        } catch (const ExportError& e) {
            return std::string(e.what());
        }
        return std::string("(no error)");
    };
    Bytes cut = psf1(256, {});
    // One byte less than the 4 of the header and 1024 of glyphs that it promises.
    cut.resize(cut.size() - 1);
    EXPECT_EQ(message(cut), "F: the font file is cut short");
    EXPECT_EQ(message({'h', 'e', 'l', 'l', 'o'}), "F is not a PSF console font");
    Bytes bad = psf2("");
    // Byte 20 is the low byte of the sixth field, after five of four bytes. Three glyphs of 5
    // bytes would also run past the end of the file, so the expected message shows that the glyph
    // size is checked first.
    bad[20] = 5;  // glyph size that no 10 x 2 glyph has
    EXPECT_EQ(message(bad), "F: glyphs of 5 bytes do not make 10 x 2");
}

TEST(PsfFont, ReadFromAGzipFile) {
    testsupport::TempFolder folder;
    const Bytes font = psf1(512, {});
    gzFile f = gzopen("small.psf.gz", "wb");
    ASSERT_NE(f, nullptr);
    gzwrite(f, font.data(), static_cast<unsigned>(font.size()));
    // The rest of the compressed data is written on closing, so the font can be loaded only after
    // this.
    gzclose(f);
    const PsfFont loaded = exporter::load_psf(folder.path() + "/small.psf.gz");
    EXPECT_EQ(loaded.name, "small");
    EXPECT_EQ(loaded.glyph_count, 512);
    // The bitmaps are what follows the 4 bytes of header: 2048 bytes for 512 glyphs of 4.
    EXPECT_EQ(loaded.bitmaps, Bytes(font.begin() + 4, font.end()));
    EXPECT_THROW(exporter::load_psf(folder.path() + "/none.psf.gz"), ExportError);
}

TEST(CellFont, AFontWithoutTableIsInCodePageOrder) {
    const std::vector<PsfFont> fonts = {parse_psf(psf1(256, {}), "rom")};
    const exporter::CellFont cf = exporter::make_cell_font(fonts);
    EXPECT_TRUE(cf.lacking.empty());
    // With no table the byte is the glyph's number, and glyph C9h has its own number as row
    // pattern.
    EXPECT_TRUE(cf.pixel(0xC9, 0, 0));  // 11001001
    EXPECT_FALSE(cf.pixel(0xC9, 2, 0));
}

TEST(CellFont, WhatTheFirstFontLacksComesFromTheNextOfItsSize) {
    Bytes first_table, second_table;
    for (int g = 0; g < 256; ++g) {
        // In the first font glyph 1 is A and glyph 3 the replacement character; in the second,
        // glyph 2 is å, byte 86h. The glyph's number is its row pattern, so the pixels checked
        // below tell which glyph was taken.
        if (g == 1) le16(first_table, 'A');
        if (g == 2) le16(second_table, 0x00E5);  // å
        if (g == 3) le16(first_table, 0xFFFD);
        le16(first_table, 0xFFFF);
        le16(second_table, 0xFFFF);
    }
    // The 10 x 2 font stands between the two of 8 x 4 and must be passed over, as its glyphs do
    // not fit the cell.
    const std::vector<PsfFont> fonts = {parse_psf(psf1(256, first_table), "first"),
                                        parse_psf(psf2(""), "wide"),
                                        parse_psf(psf1(256, second_table), "second")};
    const exporter::CellFont cf = exporter::make_cell_font(fonts);
    EXPECT_TRUE(cf.pixel('A', 7, 0)) << "glyph 1 of the first font";
    EXPECT_TRUE(cf.pixel(0x86, 6, 0)) << "glyph 2 of the second font";
    EXPECT_TRUE(cf.pixel('B', 6, 0) && cf.pixel('B', 7, 0)) << "glyph 3, the replacement character";
    // All bytes but 'A' count as lacking, also 86h, which the second font supplies: the list is
    // about the first font.
    ASSERT_EQ(cf.lacking.size(), 255u);
    for (const auto& s : cf.lacking) {
        if (s.byte == 0x86) EXPECT_EQ(s.drawn_from, "second");
        else EXPECT_EQ(s.drawn_from, "U+FFFD") << int(s.byte);
    }
}

// The claim of the README: what the default fonts give for each byte.
TEST(CellFont, TheDefaultFontsCoverCodePage437) {
    std::vector<PsfFont> fonts;
    // The order matters: the first font sets the cell size and is asked first, the others only
    // fill its gaps.
    for (const std::string& f : exporter::default_font_files()) fonts.push_back(exporter::load_psf(f));
    ASSERT_EQ(fonts[0].name, "FullGreek-VGA16");
    EXPECT_EQ(fonts[0].width, 8);
    EXPECT_EQ(fonts[0].height, 16);
    const exporter::CellFont cf = exporter::make_cell_font(fonts);
    std::vector<int> lacking;
    for (const auto& s : cf.lacking) {
        lacking.push_back(s.byte);
        EXPECT_EQ(s.drawn_from, "Uni2-VGA16") << int(s.byte);
    }
    EXPECT_EQ(lacking, (std::vector<int>{0x86, 0x8D, 0x8F, 0x95}));  // å ì Å ò
    // ► and ◄ are in the font under the code points of the black pointers.
    EXPECT_EQ(fonts[0].find(0x25BA), std::nullopt);
    EXPECT_TRUE(fonts[0].find(0x25B6).has_value());
    std::vector<std::string> warnings;
    // The four glyphs from the second font are expected, so loading the default fonts must not
    // warn about them.
    exporter::load_cell_font(std::nullopt, warnings);
    EXPECT_TRUE(warnings.empty());
}

}  // namespace
