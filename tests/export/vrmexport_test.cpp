// The program as a user runs it: where its output goes, its messages and exit status.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "common/temp_folder.h"
#include "export/options.h"
#include "export_support.h"

namespace {

using export_test::Outcome;
using export_test::vrmexport;

// Held as a std::string so that the tests can append it to an expected message and search for it.
const std::string kUsageText = exporter::kUsage;

void write_form(const testsupport::TempFolder& folder, const std::string& name = "FORM.vrm") {
    exporter::ScreenCells s = export_test::blank_screen();
    export_test::put(s, 2, 3, "Name: @@@@", 0x1E);
    // The 4 is the border colour stored in the .vrm; WhereTheOutputGoes looks for it in the corner
    // of a bordered picture.
    folder.write(name, export_test::vrm_of(s, 4));
}

std::vector<std::string> files_in(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
    // A directory is listed in no fixed order, so the names are sorted to compare them with a
    // literal list. The order is by byte, capitals before small letters: "FORM.C" comes before
    // "FORM.c". Names that begin with a dot are listed too, so a leftover hidden file would be
    // noticed.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(Vrmexport, HelpAndVersion) {
    for (const char* option : {"--help", "-h"}) {
        // There is no FORM here, so help has to be answered before any design is looked for.
        const Outcome r = vrmexport({"FORM", option});
        EXPECT_EQ(r.status, 0);
        // rfind with position 0 can match only at the start, so this asks whether the output
        // begins with the usage text; more may follow it.
        EXPECT_EQ(r.out.rfind(kUsageText, 0), 0u);
        for (const char* part : {"png   a picture", "ans   code page 437 ANSI", "--title, --author, --group TEXT",
                                 "--ice              ans:", "--no-sauce         ans:", "python\n", "c     the same program"})
            EXPECT_NE(r.out.find(part), std::string::npos) << part;
        EXPECT_EQ(r.err, "");
    }
    const Outcome v = vrmexport({"--version"});
    EXPECT_EQ(v.status, 0);
    EXPECT_EQ(v.out, "vrmexport " TP_VERSION "\n");
}

TEST(Vrmexport, CommandLinesThatMeanNothing) {
    testsupport::TempFolder folder;
    // FORM exists and can be read, so each refusal below comes from the command line and not from
    // the design.
    write_form(folder);
    // Without --format the format is ansi, which is why a lone --font, --border or --title is
    // refused. Limits count characters and not bytes: the author is one two-byte letter and twenty
    // "a", 22 bytes but 21 characters. The byte FFh can occur nowhere in UTF-8.
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{}, "no design name"},
        {{"FORM", "--format", "gif"}, "unknown format 'gif' (ansi, ans, text, html, png, python or c)"},
        {{"FORM", "--format=jpeg"}, "unknown format 'jpeg' (ansi, ans, text, html, png, python or c)"},
        {{"FORM", "--format"}, "--format needs a value"},
        {{"FORM", "--frobnicate"}, "unknown option --frobnicate"},
        {{"FORM", "-x"}, "unknown option -x"},
        {{"FORM", "OTHER"}, "one design at a time: 'FORM' and 'OTHER'"},
        {{"FORM", "--colours", "8"}, "unknown colour depth '8' (truecolor, 256 or 16)"},
        {{"FORM", "--colours", "16", "--format", "html"}, "--colours is for the ansi format"},
        {{"FORM", "--font", "x.psf"}, "--font is for the png format"},
        {{"FORM", "--border"}, "--border is for the html and png formats"},
        {{"FORM", "--format", "png", "--cell-width", "7"}, "--cell-width takes 8 or 9, not '7'"},
        {{"FORM", "--output", ""}, "an empty output file name"},
        {{"FORM", "--cell-width", "9"}, "--cell-width is for the png and ans formats"},
        {{"FORM", "--title", "T"}, "--title, --author and --group are for the ans format"},
        {{"FORM", "--format", "png", "--ice"}, "--ice is for the ans format"},
        {{"FORM", "--no-sauce"}, "--no-sauce is for the ans format"},
        {{"FORM", "-f", "ans", "--no-sauce", "--ice"}, "--ice goes into the SAUCE record that --no-sauce leaves out"},
        {{"FORM", "-f", "ans", "--group", "G", "--no-sauce"},
         "--title, --author and --group go into the SAUCE record that --no-sauce leaves out"},
        {{"FORM", "-f", "ans", "--title", std::string(36, 't')}, "--title takes at most 35 characters, not 36"},
        {{"FORM", "-f", "ans", "--author", "\xc3\xa9" + std::string(20, 'a')}, "--author takes at most 20 characters, not 21"},
        {{"FORM", "-f", "ans", "--group", "\xff"}, "--group is not UTF-8 text"},
        {{"FORM", "-f", "ans", "--ice=1"}, "--ice takes no value"},
    };
    for (const auto& c : cases) {
        const Outcome r = vrmexport(c.args);
        // Status 2 stands for a command line that makes no sense; a design or an output that fails
        // gives 1, as the later tests show. Only status 2 comes with the usage text, and that goes
        // to the error output.
        EXPECT_EQ(r.status, 2) << c.message;
        EXPECT_EQ(r.err, std::string("vrmexport: ") + c.message + "\n" + kUsageText);
        EXPECT_EQ(r.out, "");
    }
    EXPECT_EQ(files_in(folder.path()), std::vector<std::string>{"FORM.vrm"}) << "nothing written";
}

// An option's value is the next word whatever it holds, and "--" ends the options:
// only then is a word that begins with "-" a name.
TEST(Vrmexport, ValuesFirstAndTheEndOfOptions) {
    testsupport::TempFolder folder;
    write_form(folder);
    const Outcome titled = vrmexport({"FORM", "-f", "ans", "--title", "--help", "-o", "t.ans"});
    EXPECT_EQ(titled.status, 0) << titled.err;
    EXPECT_EQ(titled.out, "");
    const std::string ans = folder.read("t.ans");
    // Guards the subtraction below: the size is unsigned, so a shorter file would wrap round to a
    // huge position.
    ASSERT_GE(ans.size(), 128u);
    // The SAUCE record is the last 128 bytes of the file. Its mark and version take 7 bytes and
    // the title the next 35, padded with blanks: "--help" is 6, so 29 follow.
    EXPECT_EQ(ans.substr(ans.size() - 128, 7 + 35), "SAUCE00--help" + std::string(29, ' '));

    // Here "--help" is the name of the output file. The result is compared with the same design on
    // the standard output, which also shows that no help text was written.
    const Outcome to_help = vrmexport({"FORM", "-o", "--help", "-f", "text"});
    EXPECT_EQ(to_help.status, 0) << to_help.err;
    EXPECT_EQ(folder.read("--help"), vrmexport({"FORM", "-f", "text"}).out);

    const Outcome ended = vrmexport({"-f", "text", "--", "FORM"});
    EXPECT_EQ(ended.status, 0) << ended.err;
    EXPECT_EQ(ended.out, folder.read("--help"));
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"FORM", "--", "--help"}, std::vector<std::string>{"--", "FORM", "-f", "text"}}) {
        const Outcome r = vrmexport(args);
        EXPECT_EQ(r.status, 2) << args.back();
        // In both lists the third word is the second design name: "--help" in the first and "-f"
        // in the second. The message stops there, so "text" is never mentioned.
        EXPECT_EQ(r.err, "vrmexport: one design at a time: 'FORM' and '" + args[2] + "'\n" + kUsageText);
    }
}

TEST(Vrmexport, DesignsThatCannotBeRead) {
    testsupport::TempFolder folder;
    // The braces make a string of four bytes, the zero included; a literal would end at that zero.
    // Four bytes are two short of the header.
    folder.write("SHORT.vrm", std::string{0, 1, 80, 1});
    for (const char* format : {"ansi", "png"}) {
        const Outcome none = vrmexport({"NONE", "--format", format});
        EXPECT_EQ(none.status, 1);
        // Both files that could hold the design are named in the message. Each format is tried
        // because png would otherwise create a file of its own, which the listing at the end would
        // show.
        EXPECT_EQ(none.err, "vrmexport: no design NONE: NONE.vrm does not exist and NONE.scr does not exist\n");
        EXPECT_EQ(none.out, "");
        const Outcome short_image = vrmexport({"SHORT", "--format", format});
        EXPECT_EQ(short_image.status, 1);
        EXPECT_EQ(short_image.err, "vrmexport: SHORT.vrm is shorter than its 6-byte header\n");
    }
    EXPECT_EQ(files_in(folder.path()), std::vector<std::string>{"SHORT.vrm"});
}

TEST(Vrmexport, WhereTheOutputGoes) {
    testsupport::TempFolder folder;
    std::filesystem::create_directory(folder.path() + "/sub");
    write_form(folder, "sub/FORM.vrm");
    // Text formats: the standard output unless told.
    const Outcome text = vrmexport({"sub/FORM", "--format", "text"});
    EXPECT_EQ(text.status, 0);
    // Row 1 is empty and gives the first line feed; rows 2 to 24 end with one each, which makes
    // the 23. Blanks at the end of a row are dropped, and the markers after "Name:" go with them.
    EXPECT_EQ(text.out, "\n  Name:" + std::string(23, '\n')) << "field markers are blanks, as the painter shows them";
    EXPECT_EQ(vrmexport({"sub/FORM", "--format", "text", "--output", "-"}).out, text.out);
    // Only FORM.vrm exists in the folder. The ending is taken off whichever of the three it is and
    // in either case, and the design is then looked up by its bare name.
    for (const char* completed : {"sub/FORM.vrm", "sub/FORM.SCR", "sub/FORM.dfd"})
        EXPECT_EQ(vrmexport({completed, "--format", "text"}).out, text.out) << completed << " as the shell completes it";
    EXPECT_EQ(vrmexport({"sub/FORM", "--format=text", "-o", "form.txt"}).out, "");
    EXPECT_EQ(folder.read("form.txt"), text.out);
    // A picture: NAME.png beside the design unless told; "-" is the standard output.
    const Outcome png = vrmexport({"sub/FORM", "--format", "png"});
    EXPECT_EQ(png.status, 0) << png.err;
    EXPECT_EQ(png.out, "");
    const std::string picture = folder.read("sub/FORM.png");
    const auto decoded = export_test::decode_png(picture);
    ASSERT_TRUE(decoded.has_value());
    // 80 columns of 8 pixels and 24 rows of 16. With --cell-width 9 below, the width becomes 80 *
    // 9 = 720.
    EXPECT_EQ(decoded->width, 640);
    EXPECT_EQ(decoded->height, 384);
    EXPECT_EQ(vrmexport({"sub/FORM", "--format", "png", "--output", "-"}).out, picture);
    const auto bordered = export_test::decode_png(vrmexport({"sub/FORM", "--format", "png", "--border", "-o", "-"}).out);
    ASSERT_TRUE(bordered.has_value());
    EXPECT_EQ(bordered->at(0, 0), export_test::kVga[4]) << "the border colour of the .vrm";
    const auto nine = export_test::decode_png(vrmexport({"sub/FORM", "--format", "png", "--cell-width", "9", "-o", "-"}).out);
    ASSERT_TRUE(nine.has_value());
    EXPECT_EQ(nine->width, 720);
    const Outcome html = vrmexport({"sub/FORM", "--format", "html"});
    // The title is the design's name without its folder.
    EXPECT_NE(html.out.find("<title>FORM</title>"), std::string::npos);
}

TEST(Vrmexport, ColourDepthFollowsColorterm) {
    testsupport::TempFolder folder;
    write_form(folder);
    // Row 2 up to the text; row 1 is empty.
    const auto sgr_of_name = [](const std::string& out) {
        EXPECT_EQ(out.substr(0, 5), "\x1b[0m\n");
        return out.substr(5, out.find("Name") - 5);
    };
    // 07h is light grey on black; 1Eh is yellow, 255;255;85, on blue, 0;0;170. The second sequence
    // has no leading 0, as both colours are set anew anyway.
    EXPECT_EQ(sgr_of_name(vrmexport({"FORM"}, {{"COLORTERM=truecolor"}, {}, -1, false}).out),
              "\x1b[0;38;2;170;170;170;48;2;0;0;0m  \x1b[38;2;255;255;85;48;2;0;0;170m");
    EXPECT_EQ(sgr_of_name(vrmexport({"FORM"}, {{"COLORTERM=24bit"}, {}, -1, false}).out),
              "\x1b[0;38;2;170;170;170;48;2;0;0;0m  \x1b[38;2;255;255;85;48;2;0;0;170m");
    // COLORTERM is taken out of the environment, so that the tester's own terminal does not decide
    // the result. The colours become near entries of the 256-colour palette: 248 is a grey of 168
    // for 170, and 19 a blue of 175 for 170. Black is 16, outside the first sixteen, which
    // terminals let users redefine.
    EXPECT_EQ(sgr_of_name(vrmexport({"FORM"}, {{}, {"COLORTERM"}, -1, false}).out),
              "\x1b[0;38;5;248;48;5;16m  \x1b[38;5;227;48;5;19m");
    // The option wins over COLORTERM, which still says truecolor here.
    EXPECT_EQ(sgr_of_name(vrmexport({"FORM", "--colours", "16"}, {{"COLORTERM=truecolor"}, {}, -1, false}).out),
              "\x1b[0;37;40m  \x1b[93;44m");
}

TEST(Vrmexport, AFailedWriteKeepsTheOldFile) {
    testsupport::TempFolder folder;
    write_form(folder);
    folder.write("old.png", "the old picture");
    // A disk that fills up while the picture is written.
    const Outcome full = vrmexport({"FORM", "--format", "png", "--output", "old.png"}, {{}, {}, 200, false});
    EXPECT_EQ(full.status, 1);
    EXPECT_EQ(full.err.rfind("vrmexport: cannot write old.png", 0), 0u) << full.err;
    EXPECT_NE(full.err.find("(the old one is kept)"), std::string::npos) << full.err;
    EXPECT_EQ(folder.read("old.png"), "the old picture");
    // The list is compared whole, so a half-written file under any other name would fail the test.
    EXPECT_EQ(files_in(folder.path()), (std::vector<std::string>{"FORM.vrm", "old.png"})) << "no temporary file left";
    // A file and a folder that the user may not write.
    ::chmod(folder.path().c_str(), 0755);
    ::chmod("old.png", 0444);
    // Permission bits do not hold back root. The folder's mode matters as much as the file's,
    // because a file can be replaced by renaming another over it, and that needs write permission
    // on the folder alone.
    const Outcome denied = vrmexport({"FORM", "--format", "text", "--output", "old.png"}, {{}, {}, -1, true});
    EXPECT_EQ(denied.status, 1);
    EXPECT_EQ(denied.err.rfind("vrmexport: cannot write old.png", 0), 0u) << denied.err;
    EXPECT_EQ(folder.read("old.png"), "the old picture");
    // The missing folder is not created. The reason at the end of the message is the system's own
    // wording for the error.
    const Outcome no_folder = vrmexport({"FORM", "--output", "missing/out.txt"});
    EXPECT_EQ(no_folder.status, 1);
    EXPECT_EQ(no_folder.err, "vrmexport: cannot write missing/out.txt: No such file or directory\n");
    // The same output, written, replaces the old file whole.
    EXPECT_EQ(vrmexport({"FORM", "--format", "text", "--output", "new.txt"}).status, 0);
    // The design's text is 31 bytes: an empty first line, the 7 characters of "  Name:" and 23
    // line feeds. This text is longer, so its tail would remain if the file were overwritten
    // without being cut.
    folder.write("new.txt", "something longer than the design's text could ever be, and then some more");
    EXPECT_EQ(vrmexport({"FORM", "--format", "text", "--output", "new.txt"}).status, 0);
    EXPECT_EQ(folder.read("new.txt"), vrmexport({"FORM", "--format", "text"}).out);
}

// A path names exactly that file, as in every Linux program: a file whose name differs
// only in case is another file. The design is still found in any case.
TEST(Vrmexport, AnOutputIsTheFileNamedExactly) {
    testsupport::TempFolder folder;
    write_form(folder, "Form.VRM");
    // Each of these differs only in case from an output below. The test needs a file system that
    // tells such names apart.
    for (const char* other : {"ART.ANS", "Notes.TXT", "FORM.png", "form.PY", "FORM.C"}) folder.write(other, "other");
    // A default output name takes the spelling of the command line, not that of the file: "form"
    // gives form.png although the design is Form.VRM. "FORM.vrm" loses its ending before .c is
    // added.
    const struct {
        std::vector<std::string> args;
        const char* written;
    } cases[] = {
        {{"FORM", "-f", "ans", "-o", "art.ans"}, "art.ans"},
        {{"FORM", "-f", "text", "--output=notes.txt"}, "notes.txt"},
        {{"form", "-f", "png"}, "form.png"},
        {{"FORM", "-f", "python"}, "FORM.py"},
        {{"FORM.vrm", "-f", "c"}, "FORM.c"},
    };
    for (const auto& c : cases) {
        const Outcome r = vrmexport(c.args);
        EXPECT_EQ(r.status, 0) << c.written << ": " << r.err;
        // "other" is 5 bytes, so anything longer cannot be the neighbour's content.
        EXPECT_GT(folder.read(c.written).size(), 5u) << c.written;
    }
    // Eleven names: the design, the five files from before and the five written, none of them
    // merged.
    EXPECT_EQ(files_in(folder.path()), (std::vector<std::string>{"ART.ANS", "FORM.C", "FORM.c", "FORM.png", "FORM.py",
                                                                 "Form.VRM", "Notes.TXT", "art.ans", "form.PY",
                                                                 "form.png", "notes.txt"}));
    for (const char* other : {"ART.ANS", "Notes.TXT", "FORM.png", "form.PY", "FORM.C"})
        EXPECT_EQ(folder.read(other), "other") << other;
}

// A console font 8 x 14 with only "A" in it: the default fonts, 8 x 16, cannot help.
std::string small_font() {
    // The header of a PSF1 font: two bytes of magic, a mode that announces a Unicode table, and
    // the height of a glyph, which is also its size in bytes at 8 pixels wide.
    std::string b = {0x36, 0x04, 0x02, 14};
    for (int g = 0; g < 256; ++g) b += std::string(14, g == 1 ? '\xFF' : '\0');
    // The table has one list for each glyph, closed by FFFFh. Only glyph 1 gets an entry, U+0041
    // with its low byte first; the length of 2 is given because the second byte is zero. "A" is
    // thus found through the table and not at its code.
    for (int g = 0; g < 256; ++g) {
        if (g == 1) b += std::string("A\0", 2);
        b += "\xFF\xFF";
    }
    return b;
}

TEST(Vrmexport, AFontOfYourOwn) {
    testsupport::TempFolder folder;
    write_form(folder);
    folder.write("small.psf", small_font());
    const Outcome r = vrmexport({"FORM", "--format", "png", "--font", "small.psf", "--cell-width", "9", "-o", "-"});
    EXPECT_EQ(r.status, 0) << r.err;
    const auto d = export_test::decode_png(r.out);
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(d->width, 720);
    EXPECT_EQ(d->height, 24 * 14);
    // A missing glyph is a warning and the status stays 0. 41h is the one code not listed. The
    // warning goes to the error output, so the picture on the standard output stays whole.
    EXPECT_EQ(r.err, "vrmexport: warning: small has no glyph for 00h-40h 42h-FFh; left blank\n");
    // A PSF2 font of one glyph, 12 pixels wide: nine-dot cells cannot hold it.
    std::string wide = {'\x72', '\xb5', '\x4a', '\x86', 0, 0, 0, 0, 32, 0, 0, 0, 0, 0, 0, 0,
                        1, 0, 0, 0, 32, 0, 0, 0, 16, 0, 0, 0, 12, 0, 0, 0};
    // One glyph's bitmap: 12 pixels need 2 bytes a row, and 16 rows make the 32 bytes that the
    // header states.
    wide += std::string(32, '\0');
    folder.write("wide.psf", wide);
    const Outcome too_wide = vrmexport({"FORM", "--format", "png", "--font", "wide.psf", "--cell-width", "9"});
    EXPECT_EQ(too_wide.status, 1);
    EXPECT_EQ(too_wide.err, "vrmexport: a font 12 pixels wide does not fit cells of 9\n");
    // The design itself serves as a file that exists but does not begin with a font's magic.
    // Neither this run nor the one before it names an output, so either would have left FORM.png
    // behind had it gone on.
    const Outcome bad = vrmexport({"FORM", "--format", "png", "--font", "FORM.vrm"});
    EXPECT_EQ(bad.status, 1);
    EXPECT_EQ(bad.err, "vrmexport: FORM is not a PSF console font\n");
    EXPECT_FALSE(folder.exists("FORM.png"));
}

}  // namespace
