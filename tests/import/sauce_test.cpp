// SAUCE records as the editors in the wild write them, read back; and the record this
// system writes.
#include "screenfiles/sauce.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/escaped.h"
#include "import/picture.h"
#include "import_support.h"

namespace {

using import_test::esc;
using import_test::RawSauce;
using import_test::raw_sauce;
using testsupport::escaped;

// Joins a one-line picture to SAUCE records and checks that the two come apart again. split_sauce
// shows the picture's bytes and the parsed fields; read_picture, given the whole file, shows that
// nothing of the record is drawn and that its width and ice flag take effect. A record cut short,
// or one that asks for too many columns, must still give a picture, with a warning. The last test
// goes the other way: encode_sauce writes a record and split_sauce reads it back.
const std::string kPicture = esc("~[1;33mpicture\r\n");

// A comment block as it stands before a record: its mark, then 64 bytes a line with no line ends,
// so two lines make 5 + 128 = 133 bytes.
std::string comments(int lines) {
    std::string c = "COMNT";
    for (int i = 1; i <= lines; ++i) {
        std::string line = "comment line " + std::to_string(i);
        c += line + std::string(64 - line.size(), ' ');
    }
    return c;
}

TEST(Sauce, TheRecordAndWhatFollowsThePicture) {
    // The cast is needed because the braces below allow no narrowing from size_t to the 32-bit
    // field.
    const std::uint32_t size = static_cast<std::uint32_t>(kPicture.size());
    struct Case {
        const char* name;
        std::string file;
    };
    // The same picture and fields must come out whichever number in the record is off: FileSize
    // may be 0 or one too many, and the comment count may say 5 or 0 where two lines or one stand.
    // The split therefore cannot rest on these numbers alone.
    const Case cases[] = {
        {"FileSize right", kPicture + "\x1a" + raw_sauce({"Title", "Author", "Group", size, 80, 25, 0, 0, ' '})},
        {"FileSize 0", kPicture + "\x1a" + raw_sauce({"Title", "Author", "Group", 0, 80, 25, 0, 0, ' '})},
        {"FileSize one too many", kPicture + "\x1a" + raw_sauce({"Title", "Author", "Group", size + 1, 80, 25, 0, 0, ' '})},
        {"fields padded with NULs", kPicture + "\x1a" + raw_sauce({"Title", "Author", "Group", size, 80, 25, 0, 0, '\0'})},
        {"two comment lines", kPicture + "\x1a" + comments(2) + raw_sauce({"Title", "Author", "Group", size, 80, 25, 2, 0, ' '})},
        {"a comment count that is wrong", kPicture + "\x1a" + comments(2) + raw_sauce({"Title", "Author", "Group", size, 80, 25, 5, 0, ' '})},
        {"comments the record does not count", kPicture + "\x1a" + comments(1) + raw_sauce({"Title", "Author", "Group", size, 80, 25, 0, 0, ' '})},
        {"no 1Ah before the record", kPicture + raw_sauce({"Title", "Author", "Group", size, 80, 25, 0, 0, ' '})},
    };
    for (const Case& c : cases) {
        const screenfiles::SauceSplit split = screenfiles::split_sauce(c.file);
        EXPECT_EQ(split.picture, kPicture) << c.name << ": " << escaped(split.picture);
        // ASSERT, because the checks below dereference the optional.
        ASSERT_TRUE(split.sauce.has_value()) << c.name;
        EXPECT_EQ(split.sauce->title, "Title") << c.name;
        EXPECT_EQ(split.sauce->author, "Author") << c.name;
        EXPECT_EQ(split.sauce->group, "Group") << c.name;
        // RawSauce has no field for the date or the font: raw_sauce supplies these two itself.
        EXPECT_EQ(split.sauce->date, "20240229") << c.name;
        EXPECT_EQ(split.sauce->width(), 80) << c.name;
        EXPECT_EQ(split.sauce->tinfo[1], 25) << c.name;
        EXPECT_EQ(split.sauce->font, "IBM VGA") << c.name;
        const importer::Picture p = importer::read_picture(c.file, {});
        EXPECT_EQ(import_test::window_mismatch(p, {{1, 1, "picture", 0x0E}}), "") << c.name;
        EXPECT_EQ(p.rows, 1) << c.name << ": nothing of the record or its comments is drawn";
    }
}

TEST(Sauce, FilesWithoutARecord) {
    const std::string record = raw_sauce({"T", "A", "G", 0, 80, 25, 0, 0, ' '});
    // A record has to be the file's last 128 bytes, whole: one byte missing at its front, or one
    // more after its end, and the file is picture from first to last.
    for (const std::string& file : {std::string(), std::string("SAUCE00"), kPicture, record.substr(1),
                                    "SAUCE00 at the start of a file that goes on" + std::string(200, '.'),
                                    record + "a byte after it"}) {
        const screenfiles::SauceSplit split = screenfiles::split_sauce(file);
        EXPECT_FALSE(split.sauce.has_value()) << escaped(file);
        EXPECT_EQ(split.picture, file);
    }
}

// A file whose end was lost in the middle of its record: the picture is read, the record
// left out with a warning, whatever NULs its numbers and padding hold.
TEST(Sauce, ARecordCutShort) {
    // The NUL padding leaves NULs in the remains of the record, which would make read_picture
    // refuse the file as no text if they were not split off first.
    const std::string record = raw_sauce({"Title", "Author", "", 0, 80, 25, 0, 0, '\0'});
    const struct {
        const char* name;
        std::string file;
        // How many bytes of the record are left, without counting the 1Ah or the comments before
        // it.
        std::size_t cut;
    } cases[] = {
        {"after its 1Ah", kPicture + "\x1a" + record.substr(0, 100), 100},
        {"without a 1Ah", kPicture + record.substr(0, 60), 60},
        {"after its comments", kPicture + "\x1a" + comments(1) + record.substr(0, 7), 7},
        {"a byte short", kPicture + "\x1a" + record.substr(0, 127), 127},
    };
    for (const auto& c : cases) {
        const screenfiles::SauceSplit split = screenfiles::split_sauce(c.file);
        EXPECT_EQ(split.picture, kPicture) << c.name;
        EXPECT_FALSE(split.sauce.has_value()) << c.name;
        EXPECT_EQ(split.cut_record, c.cut) << c.name;
        const importer::Picture p = importer::read_picture(c.file, {});
        EXPECT_EQ(import_test::window_mismatch(p, {{1, 1, "picture", 0x0E}}), "") << c.name;
        EXPECT_EQ(p.warnings, std::vector<std::string>{"the SAUCE record at the end is cut short (" + std::to_string(c.cut) +
                                                       " of 128 bytes): left out of the picture and not used"})
            << c.name;
    }
    // Text that speaks of a record is text to its end.
    const std::string text = "A record begins SAUCE00 and runs 128 bytes.\r\n";
    // Fewer than 128 bytes follow SAUCE00 here, as in a record cut short, but it stands in the
    // middle of a line of text.
    EXPECT_EQ(screenfiles::split_sauce(text).picture, text);
    EXPECT_EQ(screenfiles::split_sauce(text).cut_record, 0u);
    // The length 9 keeps the NUL and the word after it in the string; a literal alone would end at
    // "text".
    EXPECT_THROW(importer::read_picture(std::string("text\0more", 9) + "\x1a" + record.substr(0, 50), {}), importer::ImportError)
        << "a NUL before the record is still no text";
}

// Two records, as some editors save a file they opened with one: the first is after
// the 1Ah that ends the text, and never drawn.
TEST(Sauce, TwoRecords) {
    const std::string file = kPicture + "\x1a" + raw_sauce({"Old", "", "", 0, 80, 25, 0, 0, ' '}) + "\x1a" +
                             raw_sauce({"New", "", "", 0, 80, 25, 0, 0, ' '});
    const importer::Picture p = importer::read_picture(file, {});
    ASSERT_TRUE(p.sauce.has_value());
    EXPECT_EQ(p.sauce->title, "New");
    EXPECT_EQ(import_test::window_mismatch(p, {{1, 1, "picture", 0x0E}}), "");
}

TEST(Sauce, WidthAndIceColours) {
    const std::string forty_five(45, 'a');
    const importer::Picture narrow = importer::read_picture(forty_five + "\x1a" + raw_sauce({"", "", "", 0, 40, 2, 0, 0, ' '}), {});
    EXPECT_EQ(narrow.width, 40);
    EXPECT_EQ(import_test::window_mismatch(narrow, {{1, 1, std::string(40, 'a'), 0x07}, {2, 1, "aaaaa", 0x07}}), "");

    // At width 132 the 100 characters stay on one row. The window still shows 80 columns, so the
    // other 20 come into view when it starts at column 81.
    const std::string wide_line = std::string(100, 'b') + "\r\nc";
    const std::string wide_file = wide_line + "\x1a" + raw_sauce({"", "", "", 0, 132, 2, 0, 0, ' '});
    const importer::Picture wide = importer::read_picture(wide_file, {});
    EXPECT_EQ(import_test::window_mismatch(wide, {{1, 1, std::string(80, 'b'), 0x07}, {2, 1, "c", 0x07}}), "");
    EXPECT_EQ(wide.drawn_cols, 100);
    const importer::Picture right = importer::read_picture(wide_file, {importer::Encoding::automatic, false, 1, 81});
    EXPECT_EQ(import_test::window_mismatch(right, {{1, 1, std::string(20, 'b'), 0x07}}), "");
    EXPECT_EQ(importer::read_picture(std::string(100, 'b') + "\x1a" + raw_sauce({"", "", "", 0, 0, 2, 0, 0, ' '}), {}).width, 80)
        << "width 0: the usual 80";

    // A asks for a bright red background, B for blink on plain red. Without ice colours A loses
    // the brightness (0x47) and B has blink in bit 7 (0xC7); with them that bit is the bright
    // background, so both are 0xC7.
    const std::string bright = esc("~[101mA~[5;41mB");
    const importer::Picture plain = importer::read_picture(bright + "\x1a" + raw_sauce({"", "", "", 0, 80, 1, 0, 0, ' '}), {});
    EXPECT_FALSE(plain.ice);
    EXPECT_EQ(import_test::window_mismatch(plain, {{1, 1, "A", 0x47}, {1, 2, "B", 0xC7}}), "");
    // The options do not ask for ice colours; the record's flag alone turns them on.
    const importer::Picture flagged = importer::read_picture(bright + "\x1a" + raw_sauce({"", "", "", 0, 80, 1, 0, 1, ' '}), {});
    EXPECT_TRUE(flagged.ice);
    EXPECT_EQ(import_test::window_mismatch(flagged, {{1, 1, "AB", 0xC7}}), "");
}

// A record that asks for more columns than any picture has (a damaged one, or one made
// to cost every line feed that many cells) is read on the widest screen there is, with
// a warning.
TEST(Sauce, AWidthBeyondTheMostIsReadAsTheMost) {
    // 1030 characters pass the limit by six: wrapped at 1024 they take two rows, and "next" takes
    // the third.
    const std::string text = std::string(1030, 'w') + "\r\nnext";
    const importer::Picture most = importer::read_picture(text + "\x1a" + raw_sauce({"", "", "", 0, 1024, 2, 0, 0, ' '}), {});
    EXPECT_EQ(most.width, 1024);
    EXPECT_EQ(most.warnings, std::vector<std::string>{});
    // The first width past the limit, and the greatest that 16 bits hold.
    for (const std::uint16_t asked : {1025, 65535}) {
        const std::string file = text + "\x1a" + raw_sauce({"", "", "", 0, asked, 2, 0, 0, ' '});
        const importer::Picture p = importer::read_picture(file, {});
        EXPECT_EQ(p.width, importer::kMostColumns) << asked;
        EXPECT_EQ(p.warnings, std::vector<std::string>{"SAUCE asks for " + std::to_string(asked) +
                                                       " columns; the picture is read 1024 columns wide, the most "
                                                       "vrmimport reads"});
        EXPECT_EQ(p.rows, 3) << "the line wraps at column 1024";
        EXPECT_EQ(p.drawn_cols, 1024);
        const importer::Picture right = importer::read_picture(file, {importer::Encoding::automatic, false, 1, 1017});
        EXPECT_EQ(import_test::window_mismatch(right, {{1, 1, std::string(8, 'w'), 0x07}}), "") << asked;
    }
}

TEST(Sauce, TheRecordWrittenReadsBack) {
    screenfiles::Sauce s;
    // Thirty-five bytes fill the title field exactly, with no room for padding or an end mark.
    s.title = "A title of exactly thirty-five byte";
    s.author = "\x8e" "rger";  // code page 437 as it is
    s.group = "";
    s.date = "20250101";
    s.file_size = 1234;
    s.tinfo[0] = 80;
    s.tinfo[1] = 24;
    s.flags = screenfiles::kSauceIce | screenfiles::kSauceNineDots;
    s.font = "IBM VGA";
    const std::string bytes = screenfiles::encode_sauce(s);
    // The encoder puts the 1Ah in front itself, so offsets into these bytes are one greater than
    // in the record.
    ASSERT_EQ(bytes.size(), 1 + screenfiles::kSauceBytes);
    EXPECT_EQ(bytes.substr(0, 8), "\x1aSAUCE00");
    EXPECT_EQ(bytes.substr(43 + 6, 20 - 6), std::string(14, ' ')) << "the author padded with blanks";
    // The font is the last field: 22 bytes from offset 107 reach the end at 129, and its 7
    // characters leave 15 NULs.
    EXPECT_EQ(bytes.substr(107, 22), std::string("IBM VGA") + std::string(15, '\0')) << "the font padded with NULs";
    const auto back = screenfiles::split_sauce("x" + bytes).sauce;
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->title, s.title);
    EXPECT_EQ(back->author, s.author);
    EXPECT_EQ(back->group, "");
    EXPECT_EQ(back->date, s.date);
    EXPECT_EQ(back->file_size, 1234u);
    // Neither type was set above, so both must come out as 1 without the caller's doing.
    EXPECT_EQ(back->data_type, 1);
    EXPECT_EQ(back->file_type, 1);
    EXPECT_EQ(back->tinfo[0], 80);
    EXPECT_EQ(back->tinfo[1], 24);
    // Written as a number, so that a change to the flag constants, which would change the bytes in
    // files, fails here.
    EXPECT_EQ(back->flags, 0x05);
    EXPECT_TRUE(back->ice());
    EXPECT_EQ(back->font, "IBM VGA");
}

}  // namespace
