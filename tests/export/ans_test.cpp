// The ans format: its exact bytes, its SAUCE record read back by this system and by
// ansilove, and ansilove's picture of it beside its picture of the same cells written
// as a BIN file (the raw cells of text video memory).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <fstream>
#include <iterator>
#include <optional>

#include "common/escaped.h"
#include "common/program_run.h"
#include "common/temp_folder.h"
#include "export/ans.h"
#include "export_support.h"
#include "screenfiles/sauce.h"

namespace {

using exporter::ScreenCells;
using testsupport::escaped;

// Turns the SAUCE record off, so the bytes returned are the picture alone and can be compared from
// the first byte to the last.
exporter::AnsOptions no_sauce() {
    exporter::AnsOptions o;
    o.sauce = false;
    return o;
}

// Rows 1, 3 and 4 hold text and the other 21 are blank, so the expected bytes also show how blank
// rows and row ends are written: trailing blanks in 07h are dropped, and a row is closed by CR LF.
TEST(Ans, ExactBytesOfASmallDesign) {
    ScreenCells s = export_test::blank_screen();
    export_test::put(s, 1, 1, "Hi", 0x07);
    // Columns 3 and 4 stay blank between "Hi" and "X" and are written as two spaces, with no
    // cursor movement. 1Eh is yellow on blue, which needs bold, 33 and 44.
    export_test::put(s, 1, 5, "X", 0x1E);
    // 9Eh is 1Eh with the blink bit, so only ESC[5m is expected between X and Y. No reset closes
    // the row: the next ESC[0m comes in row 3, where a cell in 07h is written again.
    export_test::put(s, 1, 6, "Y", 0x9E);
    // This row fills all 80 columns. A viewer that wraps after column 80 would already be on the
    // next row, and CR LF would then skip one. Saving the cursor before the row (ESC[s) and
    // restoring it after (ESC[u) makes CR LF go down by just one.
    export_test::put(s, 3, 1, std::string(79, '-') + "|", 0x07);
    // The length 4 is given because the text holds a NUL, at which a plain C string would end.
    export_test::put(s, 4, 1, std::string("\x1a\x1b\0A", 4), 0x07);
    // A blank on a grey background can be seen, so it is written although nothing follows it in
    // the row.
    export_test::put(s, 4, 5, " ", 0x70);
    const exporter::Ans ans = exporter::to_ans(s, no_sauce());
    const std::string want = "Hi  \x1b[1;33;44mX\x1b[5mY\r\n"
                             "\r\n"
                             "\x1b[s\x1b[0m" + std::string(79, '-') + "|\x1b[u\r\n"
                             ">< A\x1b[30;47m \r\n" +
                             [] {
                                 std::string rest;
                                 // Rows 5 to 24 are empty but still give their 20 line ends; with
                                 // the four above that makes 24. The reset after them ends the
                                 // 30;47 left by row 4.
                                 for (int r = 5; r <= 24; ++r) rest += "\r\n";
                                 return rest;
                             }() + "\x1b[0m";
    EXPECT_EQ(escaped(ans.bytes), escaped(want));
    EXPECT_EQ(ans.replaced, 2) << "1Ah and 1Bh; 00h is the blank it shows";

    exporter::AnsOptions o;
    o.title = "T";
    o.author = "A";
    o.group = "G";
    o.date = "20240102";
    const exporter::Ans with = exporter::to_ans(s, o);
    // The record adds 129 bytes: the 1Ah that ends the text and the 128 bytes of SAUCE itself. The
    // picture before it must not change.
    ASSERT_EQ(with.bytes.size(), want.size() + 129);
    EXPECT_EQ(with.bytes.substr(0, want.size()), want);
    // The texts are padded with spaces to 35, 20 and 20 bytes. The size is that of the picture
    // without 1Ah and record, low byte first: here 175 bytes, so AFh and three zeros.
    EXPECT_EQ(escaped(with.bytes.substr(want.size())),
              escaped("\x1aSAUCE00T" + std::string(34, ' ') + "A" + std::string(19, ' ') + "G" + std::string(19, ' ') +
                      "20240102" + std::string{static_cast<char>(want.size() & 0xFF), static_cast<char>(want.size() >> 8), 0, 0} +
                      std::string("\x01\x01\x50\x00\x18\x00\x00\x00\x00\x00\x00\x02", 12) + "IBM VGA" + std::string(15, '\0')));
}

// Between two cells, the shorter of what changes and a reset with what the cell needs.
TEST(Ans, TheShortestRenditions) {
    // From 12h to 02h, ESC[40m (5 bytes) beats ESC[0;32m (7). From 17h to 07h the reset wins, with
    // 4 bytes against 5 for ESC[40m. From 9Eh to 1Eh blink goes by a reset, which also clears bold
    // and both colours, so 1;33;44 must follow it.
    const struct {
        std::uint8_t from, to;
        const char* sequence;
    } cases[] = {
        {0x07, 0x0F, "\x1b[1m"},       {0x0F, 0x07, "\x1b[0m"},    {0x1E, 0x1C, "\x1b[31m"},
        {0x9E, 0x1E, "\x1b[0;1;33;44m"}, {0x07, 0x70, "\x1b[30;47m"}, {0x4F, 0x47, "\x1b[0;41m"},
        {0x17, 0x07, "\x1b[0m"},       {0x12, 0x02, "\x1b[40m"},   {0x1E, 0x9E, "\x1b[5m"},
        {0x07, 0x86, "\x1b[5;33m"},    {0x8F, 0x0F, "\x1b[0;1m"},  {0x21, 0x12, "\x1b[32;44m"},
    };
    for (const auto& c : cases) {
        ScreenCells s = export_test::blank_screen();
        export_test::put(s, 1, 1, "a", c.from);
        export_test::put(s, 1, 2, "b", c.to);
        const std::string bytes = exporter::to_ans(s, no_sauce()).bytes;
        // The rest of the screen is blank and the colour sequences hold neither letter, so the
        // first 'a' and 'b' are the two cells, and what lies between them is the change alone.
        const std::size_t a = bytes.find('a'), b = bytes.find('b');
        EXPECT_EQ(escaped(bytes.substr(a + 1, b - a - 1)), escaped(c.sequence)) << std::hex << int(c.from) << " to " << int(c.to);
    }
}

// What a run of ansilove gave: ok is set by exit status 0 and by nothing else, and log holds its
// output or the reason it could not be run, for the caller's failure message.
struct Rendered {
    bool ok = false;
    std::string log;
    std::optional<export_test::Decoded> picture;
};

Rendered ansilove(const std::vector<std::string>& args) {
    const std::string program = export_test::find_on_path("ansilove");
    Rendered r;
    // A missing ansilove leaves ok false, so the caller's assertion fails with this text instead
    // of the test passing without a comparison.
    if (program.empty()) {
        r.log = "ansilove is not on PATH (./dev.sh test installs it)";
        return r;
    }
    std::vector<std::string> argv{program, "-q"};
    argv.insert(argv.end(), args.begin(), args.end());
    const testsupport::ProgramRun run = testsupport::run_program(argv);
    r.log = run.out + run.err;
    r.ok = run.status == 0;
    return r;
}

// The cells as text video memory holds them when the painter shows the design ("@" as a
// blank), all 24 rows. Without iCE colours ansilove
// draws no blink, except that it takes a BIN's blink bit on black for dark grey (a slip
// of its own): the bit is left out there, as a still picture cannot show it.
std::string bin_of(const ScreenCells& s, bool ice) {
    std::string out;
    for (int r = 1; r <= 24; ++r)
        for (int c = 1; c <= 80; ++c) {
            // The file is 24 * 80 pairs of character and attribute, 3840 bytes with no header,
            // which is why ansilove has to be told the width.
            out += static_cast<char>(s.at(r, c).ch == '@' ? ' ' : s.at(r, c).ch);
            // Without iCE colours 86h is written as 06h; with them bit 7 is kept, as it then makes
            // the background bright.
            out += static_cast<char>(ice ? s.at(r, c).attr : s.at(r, c).attr & 0x7F);
        }
    return out;
}

// ansilove draws a ANSI file down to its last row drawn on, a BIN file whole: the rows
// it drew must be the BIN's, the rest of the BIN's black.
void expect_same_picture(const ScreenCells& s, const std::vector<std::string>& export_args, const std::vector<std::string>& bin_args,
                         const char* what) {
    // The relative file names below need this folder to be the current one for both programs. An
    // ASSERT that fails in here leaves this function only; the calling test goes on with its next
    // picture.
    testsupport::TempFolder folder;
    folder.write("DESIGN.vrm", export_test::vrm_of(s));
    std::vector<std::string> args{"DESIGN", "--format", "ans", "-o", "design.ans"};
    args.insert(args.end(), export_args.begin(), export_args.end());
    const export_test::Outcome out = export_test::vrmexport(args);
    ASSERT_EQ(out.status, 0) << out.err;
    // The BIN's bytes follow ansilove's -i, so a caller that passes -i must also pass --ice to the
    // export, or the two sides show different colours.
    const bool ice = std::find(bin_args.begin(), bin_args.end(), "-i") != bin_args.end();
    folder.write("design.bin", bin_of(s, ice));
    // No -i or -b is given here, unlike for the BIN: with -S those settings come from the SAUCE
    // record, so the comparison also tests the flags that the export wrote there.
    Rendered a = ansilove({"-S", "design.ans", "-o", "ans.png"});
    std::vector<std::string> b_args{"-c", "80"};
    b_args.insert(b_args.end(), bin_args.begin(), bin_args.end());
    b_args.insert(b_args.end(), {"design.bin", "-o", "bin.png"});
    Rendered b = ansilove(b_args);
    ASSERT_TRUE(a.ok && b.ok) << a.log << b.log;
    const auto pa = export_test::decode_png(folder.read("ans.png"));
    const auto pb = export_test::decode_png(folder.read("bin.png"));
    ASSERT_TRUE(pa && pb) << what;
    // With equal widths, one x is valid in both pictures in the loop below.
    ASSERT_EQ(pa->width, pb->width) << what;
    ASSERT_EQ(pb->height, 24 * 16) << what;
    ASSERT_LE(pa->height, pb->height) << what;
    ASSERT_GT(pa->height, 0) << what;
    // Goes over the BIN's picture, the taller one. Had the export lost a row at the end, its
    // pixels would turn up below the ans picture and fail the test for black.
    for (int y = 0; y < pb->height; ++y)
        for (int x = 0; x < pb->width; ++x) {
            const export_test::Rgb want = pb->at(x, y);
            if (y < pa->height) {
                // The message names the cell, counted from 1: in a picture 720 wide a cell has 9
                // dots, so pixel 20,40 is in row 40 / 16 + 1 = 3 and column 20 / 9 + 1 = 3.
                ASSERT_EQ(pa->at(x, y), want) << what << ": pixel " << x << "," << y << " of cell " << y / 16 + 1 << ","
                                              << x / (pa->width / 80) + 1;
            } else {
                ASSERT_EQ(want, export_test::kVga[0]) << what << ": row " << y / 16 + 1 << " is drawn on but not in the ans";
            }
        }
}

ScreenCells every_attribute() {
    ScreenCells s;
    for (int i = 0; i < 24 * 80; ++i) {
        auto ch = static_cast<std::uint8_t>(i % 256);
        // A BIN shows the glyph of such a byte while the ans holds its replacement, so the
        // pictures would differ. Cell 7 would hold 07h and gets 'H' instead.
        if (exporter::ans_glyph(ch) != ch) ch = static_cast<std::uint8_t>('A' + i % 26);  // no ANSI can carry those
        // 37 is odd, so i * 37 takes all 256 values modulo 256 in any 256 cells in a row, while
        // neighbours differ widely: 00h, 25h, 4Ah and so on.
        s.cells[static_cast<std::size_t>(i)] = pc::Cell{ch, static_cast<std::uint8_t>(i * 37 % 256)};
    }
    return s;
}

TEST(Ans, AnsiloveDrawsTheCellsAsFromTheirBinFile) {
    std::ifstream sample_file(std::string(TP_SAMPLES) + "/SAMPLE.vrm", std::ios::binary);
    const std::string vrm(std::istreambuf_iterator<char>(sample_file), {});
    // 6 bytes of header and 3840 of cells. The loop below reads up to byte 3845 without a check of
    // its own.
    ASSERT_EQ(vrm.size(), 3846u);
    ScreenCells sample;
    for (int i = 0; i < 24 * 80; ++i)
        sample.cells[static_cast<std::size_t>(i)] = pc::Cell{static_cast<std::uint8_t>(vrm[6 + 2 * i]), static_cast<std::uint8_t>(vrm[7 + 2 * i])};
    expect_same_picture(sample, {}, {}, "the sample");
    expect_same_picture(every_attribute(), {}, {}, "every attribute");
    // Both sides have to be switched to iCE colours; the blink bits then stay in the BIN and are
    // compared as bright backgrounds.
    expect_same_picture(every_attribute(), {"--ice"}, {"-i"}, "iCE colours");
    expect_same_picture(every_attribute(), {"--cell-width", "9"}, {"-b", "9"}, "nine-dot cells");
}

TEST(Ans, TheRecordReadBack) {
    testsupport::TempFolder folder;
    ScreenCells s = export_test::blank_screen();
    export_test::put(s, 2, 3, "Name: @@@@", 0x1E);
    folder.write("FORM.vrm", export_test::vrm_of(s));
    // The time given is exactly midnight UTC at the start of a leap day, so a date taken in local
    // time would be a day early west of Greenwich.
    const export_test::Outcome r = export_test::vrmexport(
        {"FORM", "--format", "ans", "--title", "Caf\xc3\xa9 \xe2\x80\x9cmenu\xe2\x80\x9d", "--author", "Z\xc3\xbc" "rich", "--group", "G",
         "--ice", "--cell-width", "9", "-o", "form.ans"},
        {{"SOURCE_DATE_EPOCH=1709164800"}, {}, -1, false});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const std::string bytes = folder.read("form.ans");
    // The first 1Ah must be the end mark, since a 1Ah in the picture would have been replaced.
    const std::size_t eof = bytes.find('\x1a');
    ASSERT_EQ(eof, bytes.size() - 129);
    const auto sauce = screenfiles::split_sauce(bytes).sauce;
    ASSERT_TRUE(sauce.has_value());
    EXPECT_EQ(sauce->title, "Caf\x82 \"menu\"") << "code page 437, the quotes as the nearest";
    EXPECT_EQ(sauce->author, "Z\x81rich");
    EXPECT_EQ(sauce->group, "G");
    EXPECT_EQ(sauce->date, "20240229");
    EXPECT_EQ(sauce->file_size, eof);
    EXPECT_EQ(sauce->data_type, 1);
    EXPECT_EQ(sauce->file_type, 1);
    EXPECT_EQ(sauce->tinfo[0], 80);
    EXPECT_EQ(sauce->tinfo[1], 24);
    EXPECT_EQ(sauce->flags, 0x05) << "iCE, nine-dot letter spacing";
    EXPECT_EQ(sauce->font, "IBM VGA");

    const std::string program = export_test::find_on_path("ansilove");
    ASSERT_FALSE(program.empty()) << "ansilove is not on PATH (./dev.sh test installs it)";
    const testsupport::ProgramRun shown = testsupport::run_program({program, "-s", "form.ans"});
    // Only the ASCII start of the text is looked for, as the byte after it is in code page 437.
    EXPECT_NE(shown.out.find("Title: Caf"), std::string::npos) << shown.out;
    EXPECT_NE(shown.out.find("Author: Z"), std::string::npos) << shown.out;
    EXPECT_NE(shown.out.find("Group: G"), std::string::npos) << shown.out;
    EXPECT_NE(shown.out.find("Date: 20240229"), std::string::npos) << shown.out;
    EXPECT_NE(shown.out.find("Tinfo1: 80"), std::string::npos) << shown.out;
    EXPECT_NE(shown.out.find("Tinfo2: 24"), std::string::npos) << shown.out;
    EXPECT_NE(shown.out.find("Flags: 0b00000101"), std::string::npos) << shown.out;

    // The run above had --ice and --cell-width 9 and this one has neither, yet the picture is
    // equal: for this design they change the record alone.
    const export_test::Outcome plain = export_test::vrmexport({"FORM", "--format", "ans", "--no-sauce"});
    EXPECT_EQ(plain.status, 0);
    EXPECT_EQ(plain.out, bytes.substr(0, eof)) << "the same picture, no record";
    // The variable is removed in case the tests themselves were started with it; the date is then
    // today's in local time.
    const export_test::Outcome today = export_test::vrmexport({"FORM", "--format", "ans"}, {{}, {"SOURCE_DATE_EPOCH"}, -1, false});
    char date[16];
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(date, sizeof date, "%Y%m%d", &local);
    EXPECT_EQ(screenfiles::split_sauce(today.out).sauce->date, date);
}

TEST(Ans, SauceTextsHoldNoControlBytes) {
    // Viewers print the record's texts as they are (ansilove -s): a glyph whose code page
    // 437 byte is a control byte would act on the terminal, and 1Ah ends the text.
    struct Case {
        // UTF-8, as it is given on the command line; want holds the code page 437 bytes of the
        // record, so the two UTF-8 bytes of ½ become the one byte ABh.
        const char* title;
        const char* want;
    };
    const Case cases[] = {
        {"\xe2\x86\x90[31mred\xe2\x86\x92", "<[31mred>"},  // <- ESC, -> 1Ah, as the picture writes them
        {"\xe2\x98\xba \xe2\x99\xa5 \xe2\x99\xaa", "? ? ?"},  // smiley, heart, note: 01h, 03h, 0Dh
        {"a\tb\x1b" "c", "a?b?c"},
        {"\xe2\x8c\x82 house", "? house"},  // 7Fh
        {"\xe2\x95\x94\xe2\x95\x90 \xc2\xbd", "\xc9\xcd \xab"},
    };
    testsupport::TempFolder folder;
    folder.write("FORM.vrm", export_test::vrm_of(export_test::blank_screen()));
    for (const Case& c : cases) {
        // The same text goes into title and author, so both fields must pass through the same
        // replacement.
        const export_test::Outcome r = export_test::vrmexport({"FORM", "--format", "ans", "--title", c.title, "--author", c.title});
        ASSERT_EQ(r.status, 0) << r.err;
        const auto sauce = screenfiles::split_sauce(r.out).sauce;
        ASSERT_TRUE(sauce.has_value()) << escaped(c.title);
        EXPECT_EQ(escaped(sauce->title), escaped(c.want)) << escaped(c.title);
        EXPECT_EQ(escaped(sauce->author), escaped(c.want)) << escaped(c.title);
    }
}

TEST(Ans, GlyphsThatWouldActAreReplaced) {
    testsupport::TempFolder folder;
    ScreenCells s = export_test::blank_screen();
    // The seven glyphs that the warning below lists, in its order. They become F9h, DBh, 'o', DBh,
    // 0Eh, '>' and '<', which with CR LF makes the nine bytes compared.
    export_test::put(s, 1, 1, "\x07\x08\x09\x0a\x0d\x1a\x1b", 0x07);
    folder.write("ARROWS.vrm", export_test::vrm_of(s));
    const export_test::Outcome r = export_test::vrmexport({"ARROWS", "--format", "ans", "--no-sauce"});
    // Replaced glyphs are a warning on the error output, not a failure, and the picture on the
    // standard output stays free of it.
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(escaped(r.out.substr(0, 9)), escaped("\xf9\xdbo\xdb\x0e><\r\n"));
    EXPECT_EQ(r.err, "vrmexport: warning: 7 cells hold glyphs that would act in an ANSI file (07h, 08h, 09h, 0Ah, 0Dh, 1Ah "
                     "or 1Bh); written as the nearest that does not\n");
}

}  // namespace
