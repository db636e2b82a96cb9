// The programs vrmexport writes, as text: the escapes of their literals, the tables a
// reader sees, the field list they are made from, and where they go.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "common/escaped.h"
#include "common/temp_folder.h"
#include "export/c_source.h"
#include "export/form_fields.h"
#include "export/form_program.h"
#include "export/program_text.h"
#include "export/python.h"
#include "export/templates.h"
#include "export_support.h"
#include "screenfiles/field_props.h"

namespace {

using export_test::Outcome;
using export_test::vrmexport;
using testsupport::escaped;

// Reads a file of the source tree whole and in binary, so that line ends count in a comparison. A
// file that cannot be opened comes back as an empty string, so a wrong path shows up as a failed
// comparison in the caller and not as an error here.
std::string read_source(const std::string& path) {
    std::ifstream in(std::string(TP_SOURCE_DIR) + "/" + path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Byte-compiled, of Python 3.8's grammar, and without a word from pyflakes.
void expect_clean_python(const std::string& file) {
    // With -c, sys.argv[1] is the file, handed over as an argument of its own, so its name needs
    // no quoting. compile() checks the text against the interpreter that runs it; the second parse
    // asks for 3.8's grammar, because a newer interpreter accepts syntax that 3.8 does not know.
    const Outcome compiled = testsupport::run_program(
        {PYTHON3, "-c", "import ast, sys; text = open(sys.argv[1]).read(); compile(text, sys.argv[1], 'exec'); "
                        "ast.parse(text, feature_version=(3, 8))",
         file});
    EXPECT_EQ(compiled.status, 0) << file << ": " << compiled.err;
    const Outcome flakes = testsupport::run_program({PYFLAKES3, file});
    EXPECT_EQ(flakes.status, 0) << file << ": " << flakes.out << flakes.err;
}

// Compiled and linked as C99 with every warning an error.
void expect_clean_c(const std::string& file) {
    // The word "sh" becomes $0 and the file becomes $1. Quoted as "$1", a name with quotes, blanks
    // or backslashes reaches the compiler unchanged, which the escaped name in
    // WhereTheyGoAndWhatTheyHold depends on. -x c fixes the language whatever the file is called,
    // and the $(...) stays unquoted so that it splits into separate flags.
    const Outcome c = testsupport::run_program(
        {"/bin/sh", "-c",
         "cc -std=c99 -pedantic -Wall -Wextra -Werror -x c -o program.out \"$1\" $(pkg-config --cflags --libs ncursesw)",
         "sh", file});
    EXPECT_EQ(c.status, 0) << file << ": " << c.err;
    // -Werror covers the compiler's warnings alone. A message from the linker or from pkg-config
    // can leave the status at 0, so the error output has to be empty as well.
    EXPECT_EQ(c.err, "") << file;
}

// A field without properties, as read_form_fields gives it.
exporter::FormField plain(int row, int col, int length, std::uint8_t attr) {
    exporter::FormField f;
    f.row = row;
    f.col = col;
    f.length = length;
    f.attr = attr;
    // Without properties the message follows from the length alone: a length of 4 gives "AT MOST 4
    // CHARACTERS", the text that OneTableOfRowsAndOneOfFields looks for in both programs.
    f.message = screenfiles::length_message(length);
    return f;
}

TEST(ProgramLiterals, PythonStrings) {
    // The escape grows with the code point: two hex digits for control characters and 7Fh, four
    // for the rest up to U+FFFF, eight above that. An apostrophe stays as it is because the
    // literal is always put in double quotes. The "?\?" on both sides is this file's own guard
    // against trigraphs; Python's text holds two plain question marks.
    const std::pair<std::u32string, std::string> cases[] = {
        {U"", "\"\""},
        {U"plain text", "\"plain text\""},
        {U"say \"hi\" it's \\", "\"say \\\"hi\\\" it's \\\\\""},
        {U"?\?= */ %s {", "\"?\?= */ %s {\""},
        {std::u32string{U'\0', U'\n', U'\x1f', U'\x7f'}, "\"\\x00\\x0a\\x1f\\x7f\""},
        {U"\u00e9\u2550\u00a0", "\"\\u00e9\\u2550\\u00a0\""},
        {U"\U0001F600", "\"\\U0001f600\""},
    };
    for (const auto& [text, want] : cases) EXPECT_EQ(exporter::python_string(text), want) << want;
}

TEST(ProgramLiterals, CStrings) {
    const std::pair<std::u32string, std::string> wide[] = {
        {U"", "L\"\""},
        {U"say \"hi\" \\", "L\"say \\\"hi\\\" \\\\\""},
        // No trigraph can form: every "?" after a "?" is escaped.
        {U"?\?=", "L\"?\\?=\""},
        {U"?\?\?/", "L\"?\\?\\?/\""},
        {U"? ?", "L\"? ?\""},
        // Three octal digits, so that a digit after one is never taken into it.
        {std::u32string{U'\0', U'7', U'\x7f', U'1', U'\x9f'}, "L\"\\0007\\1771\\237\""},
        {U"\u00a0\u2554x", "L\"\\u00a0\\u2554x\""},
        {U"\U0001F600", "L\"\\U0001f600\""},
    };
    for (const auto& [text, want] : wide) EXPECT_EQ(exporter::c_wide_string(text), want) << want;
    // The narrow form works on bytes, not characters: E9h becomes \351 (3 * 64 + 5 * 8 + 1 = 233)
    // without being taken for a letter of some encoding. The line feed becomes \012, so the
    // literal stays on one line.
    EXPECT_EQ(exporter::c_string("it's \"x\" ?\?= \xE9\n"), "\"it's \\\"x\\\" ?\\?= \\351\\012\"");
}

TEST(ProgramTables, RepeatsAsAPersonWritesThem) {
    using P = exporter::Piece;
    // A piece is a text and how often it is repeated. The cases fix the threshold: three equal
    // characters stay within their text, as in "aaab", while four become a piece of their own, as
    // in "xxxx". Empty text gives no pieces at all, not one empty piece.
    const std::pair<std::u32string, std::vector<P>> cases[] = {
        {U"", {}},
        {U"abc", {{U"abc", 1}}},
        {U"aaab", {{U"aaab", 1}}},
        {U"     ab", {{U" ", 5}, {U"ab", 1}}},
        {U"a\u2550\u2550\u2550\u2550b", {{U"a", 1}, {U"\u2550", 4}, {U"b", 1}}},
        {U"xxxxyyyy", {{U"x", 4}, {U"y", 4}}},
    };
    for (const auto& [text, want] : cases) EXPECT_EQ(exporter::pieces_of(text), want);
}

TEST(ProgramTables, TablesTakeTheirLinesAndWordsStayText) {
    // The first map holds tables, the second words. The line with @T@ goes as a whole, the sample
    // "[1, 2]" in front of the marker included, which lets a template carry working data there.
    // The table brings in @X@ and the word's value is @T@; both must survive, so a design's own
    // text can never be mistaken for a marker.
    EXPECT_EQ(exporter::fill_template("a @X@ b\n  [1, 2]  # @T@\n@X@ end\n", {{"@T@", "  [@X@],\n"}}, {{"@X@", "@T@"}}),
              "a @T@ b\n  [@X@],\n@T@ end\n")
        << "a table replaces its line; no value is searched again";
    EXPECT_EQ(exporter::fill_template("# @T@", {{"@T@", "t\n"}}, {}), "t\n") << "the last line without its line feed";
    // A table's marker must occur exactly once. Two are refused here and none in the next check,
    // even when the table is empty, so a template and the code that fills it cannot drift apart
    // unnoticed.
    EXPECT_THROW(exporter::fill_template("# @T@\n# @T@\n", {{"@T@", ""}}, {}), std::logic_error);
    EXPECT_THROW(exporter::fill_template("nothing\n", {{"@T@", ""}}, {}), std::logic_error);
}

// Each template is a program of its own, checked by its language's tools as it is.
TEST(ProgramTemplates, EachIsAProgramOfItsOwn) {
    testsupport::TempFolder folder;
    // Written without filling anything in, so the sample lines beside the markers are what gets
    // compiled. The files are read back from this folder by relative name, and the language tools
    // are given the same relative names.
    folder.write("alone.py", std::string(exporter::kPythonTemplate));
    folder.write("alone.c", std::string(exporter::kCTemplate));
    EXPECT_EQ(folder.read("alone.py"), read_source("export/templates/form.py.in")) << "the build's string is the file";
    EXPECT_EQ(folder.read("alone.c"), read_source("export/templates/form.c.in"));
    expect_clean_python("alone.py");
    expect_clean_c("alone.c");
}

exporter::ScreenCells form_screen() {
    exporter::ScreenCells s = export_test::blank_screen();
    // "Name: " takes columns 3 to 8 and the four markers columns 9 to 12. That is where the field
    // "2 9 4" of the tests lies, and it leaves 68 blanks up to column 80.
    export_test::put(s, 2, 3, "Name: @@@@", 0x1E);
    return s;
}

TEST(ProgramTables, OneTableOfRowsAndOneOfFields) {
    exporter::ScreenCells cells = form_screen();
    cells.border = 0xF3;  // the colour is the low four bits
    // The design is given with a folder, yet p.design keeps the last part of the path alone.
    const exporter::FormProgram p = exporter::form_program("designs/FORM", cells, {plain(2, 9, 4, 0x1E)});
    EXPECT_EQ(p.design, "FORM");
    ASSERT_EQ(p.rows.size(), 24u);
    const std::string py = exporter::to_python(p);
    // Row 2 shows the three forms a run can take: two blanks written out, text joined to a repeat,
    // and a bare repeat. The line breaks in the expected text pin the layout too, one row of the
    // screen to a line.
    EXPECT_NE(py.find("ROWS = [\n    [(0x07, \" \" * 80)],\n"
                      "    [(0x07, \"  \"), (0x1E, \"Name: \" + \"@\" * 4), (0x07, \" \" * 68)],\n"
                      "    [(0x07, \" \" * 80)],\n"),
              std::string::npos)
        << py;
    EXPECT_NE(py.find("FIELDS = [\n    Field(2, 9, 4, 0x1E, message=\"AT MOST 4 CHARACTERS\"),\n]\n"), std::string::npos);
    EXPECT_NE(py.find("\nBORDER = 3\n"), std::string::npos);
    EXPECT_TRUE(py.ends_with("\nif __name__ == \"__main__\":\n    sys.exit(main())\n"));

    const std::string c = exporter::to_c_source(p);
    // The C table is flat: each piece carries its row, attribute, count and text. Two blanks are
    // one piece of two characters with count 1, while 68 blanks are a single blank with count 68.
    // "Name: @@@@" takes two entries because one entry cannot hold both a text and a repeat.
    EXPECT_NE(c.find("static const struct piece screen_pieces[] = {\n    {1, 0x07, 80, L\" \"},\n"
                     "    {2, 0x07, 1, L\"  \"},\n    {2, 0x1E, 1, L\"Name: \"},\n    {2, 0x1E, 4, L\"@\"},\n"
                     "    {2, 0x07, 68, L\" \"},\n    {3, 0x07, 80, L\" \"},\n"),
              std::string::npos)
        << c;
    EXPECT_NE(c.find("#define FIELD_COUNT 1\n"), std::string::npos);
    EXPECT_NE(c.find("\nstatic const int border_colour = 3;\n"), std::string::npos);
    // The extra element keeps the array at one element or more, since C99 has no arrays of length
    // zero and a design may have no fields.
    EXPECT_NE(c.find("fields[FIELD_COUNT + 1] = {\n    {.row = 2, .column = 9, .length = 4, .attr = 0x1E,\n"
                     "     .message = L\"AT MOST 4 CHARACTERS\"},\n    {0} /* after the last */\n};"),
              std::string::npos)
        << c;
    EXPECT_NE(c.find("\n#define NAMED 0\n"), std::string::npos);
}

// A blank shows its background alone: it joins the run before it, or after it, when
// the two differ in the foreground alone; background and blink keep runs apart.
TEST(ProgramTables, BlanksJoinRunsTheyLookAlikeIn) {
    struct Cell {
        char ch;
        std::uint8_t attr;
    };
    struct Case {
        const char* name;
        std::vector<Cell> cells;  // from column 1; the rest of the row blanks in 07h
        std::vector<exporter::GlyphRun> want;
    };
    // Attributes are background and blink in the high four bits, foreground in the low four. In
    // the first case 17h and 1Fh share the 1 of 1Eh, so five cells make one run and 75 blanks
    // remain. Under "blink", 97h matches neither neighbour and stands alone, while 9Fh joins the
    // 9Eh after it. NUL counts as a blank, but FFh is a glyph, U+00A0, and keeps its own
    // attribute.
    const Case cases[] = {
        {"a title of two colours", {{'A', 0x1E}, {' ', 0x17}, {'B', 0x1E}, {' ', 0x1F}, {'C', 0x1E}},
         {{0x1E, U"A B C"}, {0x07, std::u32string(75, U' ')}}},
        {"blanks first take the attribute after them", {{' ', 0x17}, {'\0', 0x19}, {'A', 0x1E}, {' ', 0x07}},
         {{0x1E, U"  A"}, {0x07, std::u32string(77, U' ')}}},
        {"another background", {{'A', 0x1E}, {' ', 0x27}, {'B', 0x1E}},
         {{0x1E, U"A"}, {0x27, U" "}, {0x1E, U"B"}, {0x07, std::u32string(77, U' ')}}},
        {"blink", {{'A', 0x1E}, {' ', 0x97}, {'B', 0x1E}, {' ', 0x9F}, {'C', 0x9E}},
         {{0x1E, U"A"}, {0x97, U" "}, {0x1E, U"B"}, {0x9E, U" C"}, {0x07, std::u32string(75, U' ')}}},
        {"a glyph is never a blank", {{'A', 0x1E}, {'_', 0x17}, {'\xFF', 0x17}},
         {{0x1E, U"A"}, {0x17, U"_\u00a0"}, {0x07, std::u32string(77, U' ')}}},
    };
    for (const Case& c : cases) {
        exporter::ScreenCells s = export_test::blank_screen();
        // Cells are counted from 0 here and columns from 1 on the screen. The row under test is
        // row 1, which is rows[0] in the program.
        for (std::size_t i = 0; i < c.cells.size(); ++i)
            s.set(1, static_cast<int>(i) + 1, pc::Cell{static_cast<std::uint8_t>(c.cells[i].ch), c.cells[i].attr});
        EXPECT_EQ(exporter::form_program("FORM", s, {}).rows[0], c.want) << c.name;
    }
}

TEST(FormFields, ReadAsTheFormRunnerReadsThem) {
    struct Case {
        const char* name;
        std::string dfd;
        std::vector<exporter::FormField> want;
    };
    // A line is row, column, length and attribute; what follows the fourth number, such as the
    // painter's escape sequence, is ignored. "3 78 9" keeps columns 78 to 80 and so comes back
    // with length 3. The zeros after 1Ah would be refused if they were read. Fields keep the order
    // of the list, not that of the screen.
    const Case cases[] = {
        {"the painter's lines", "6 26 6 112 \x1b[0;30;47m\r\n24 80 1 79 \x1b[1;37;41m\r\n", {plain(6, 26, 6, 112), plain(24, 80, 1, 79)}},
        {"a field past column 80 is cut there", "3 78 9 7\r\n", {plain(3, 78, 3, 7)}},
        {"blanks between the numbers, no line end", "1  2   3 30", {plain(1, 2, 3, 30)}},
        {"the text ends at 1Ah", "1 1 1 7\r\n\x1a" "0 0 0 0\r\n", {plain(1, 1, 1, 7)}},
        {"an empty list", "", {}},
        {"fields side by side, in any order", "1 6 2 7\r\n1 1 5 7\r\n2 1 80 7\r\n", {plain(1, 6, 2, 7), plain(1, 1, 5, 7), plain(2, 1, 80, 7)}},
    };
    for (const Case& c : cases) {
        testsupport::TempFolder folder;
        // The list is stored as form.DFD and asked for as FORM, so each case also needs the lookup
        // to ignore case.
        folder.write("form.DFD", c.dfd);
        EXPECT_EQ(exporter::read_form_fields("FORM"), c.want) << c.name;
    }
    testsupport::TempFolder none;
    EXPECT_TRUE(exporter::read_form_fields("FORM").empty()) << "no field list: no fields";
}

// Every field has cells of its own on the design; a list of 40,000 fields has not.
TEST(FormFields, AFieldWithoutCellsOfItsOwn) {
    std::string crowd;
    for (int i = 0; i < 40000; ++i) crowd += std::to_string(i / 80 % 24 + 1) + " " + std::to_string(i % 80 + 1) + " 1 7\r\n";
    // The message names the later line, the first column the two share and the earlier line:
    // columns 1 to 5 and 5 to 6 meet at 5. Cutting comes into it as well, since "3 78 9" reaches
    // column 80 and no further. An empty line reads as four zeros and is refused like any other
    // field off the screen.
    const std::pair<std::string, std::string> cases[] = {
        {"1 1 5 7\r\n1 5 2 7\r\n", "FORM.dfd, line 2: a field at row 1, column 5, 2 long, shares column 5 with the field of line 1"},
        {"2 9 1 7\r\n2 1 80 7\r\n", "FORM.dfd, line 2: a field at row 2, column 1, 80 long, shares column 9 with the field of line 1"},
        {"3 78 9 7\r\n3 80 1 7\r\n", "FORM.dfd, line 2: a field at row 3, column 80, 1 long, shares column 80 with the field of line 1"},
        {"4 4 4 7\r\n4 4 4 7\r\n", "FORM.dfd, line 2: a field at row 4, column 4, 4 long, shares column 4 with the field of line 1"},
        {crowd, "FORM.dfd, line 1921: a field at row 1, column 1, 1 long, shares column 1 with the field of line 1"},
        {"1 1 1 7\r\n\r\n", "FORM.dfd, line 2: a field at row 0, column 0, 0 long, has no cell on the design"},
        {"25 1 3 7\r\n", "FORM.dfd, line 1: a field at row 25, column 1, 3 long, has no cell on the design"},
        {"3 81 1 7\r\n", "FORM.dfd, line 1: a field at row 3, column 81, 1 long, has no cell on the design"},
        {"3 5 0 7\r\n", "FORM.dfd, line 1: a field at row 3, column 5, 0 long, has no cell on the design"},
        {"-4 2 2 2\r\n", "FORM.dfd, line 1: a field at row -4, column 2, 2 long, has no cell on the design"},
    };
    for (const auto& [dfd, message] : cases) {
        testsupport::TempFolder folder;
        folder.write("FORM.dfd", dfd);
        try {
            exporter::read_form_fields("FORM");
            // Reached only when nothing was thrown. EXPECT_THROW would check the type but not the
            // wording, hence the explicit try.
            ADD_FAILURE() << "no error for " << escaped(dfd);
        } catch (const exporter::ExportError& e) {
            EXPECT_EQ(std::string(e.what()), message);
        }
    }
}

bool printable_ascii(const std::string& text) {
    // Holds whether char is signed or not: a byte from 80h up is either negative and fails the
    // first bound, or at least 80h and fails the second. Tabs and carriage returns are refused
    // too.
    return std::all_of(text.begin(), text.end(), [](char ch) { return ch == '\n' || (ch >= 0x20 && ch < 0x7F); });
}

TEST(VrmexportPrograms, WhereTheyGoAndWhatTheyHold) {
    testsupport::TempFolder folder;
    // Every character in every attribute, under a name that needs escaping too.
    exporter::ScreenCells s = export_test::blank_screen();
    // Codes run through 0 to 255 and start again, and each new round shifts the attributes by one:
    // code 0 has attribute 0 at i = 0, and 7 * 256 + 1 = 1793, which is 1 in a byte, at i = 256.
    for (int i = 0; i < 24 * 80; ++i)
        s.set(i / 80 + 1, i % 80 + 1, pc::Cell{static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(7 * i + i / 256)});
    // This name becomes a file name, an argument of the tools and a literal inside the programs.
    // It holds both kinds of quote, a backslash, a trigraph and a byte that is not UTF-8 on its
    // own.
    const std::string name = "it's \"x\" \\ ?\?= \xE9";
    folder.write(name + ".vrm", export_test::vrm_of(s));
    folder.write(name + ".dfd", "1 1 80 7\r\n24 79 2 255\r\n");
    for (const auto& [format, ext] : {std::pair{"python", ".py"}, std::pair{"c", ".c"}}) {
        const Outcome r = vrmexport({name, "--format", format});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, "");
        const std::string program = folder.read(name + ext);
        EXPECT_TRUE(printable_ascii(program)) << format;
        EXPECT_EQ(vrmexport({name, "-f", format, "-o", "-"}).out, program) << format;
        // On the second round "other" still holds the Python program, so the C program must
        // replace it, not add to it.
        EXPECT_EQ(vrmexport({name, "--format", format, "--output", "other"}).status, 0);
        EXPECT_EQ(folder.read("other"), program);
    }
    expect_clean_python(name + ".py");
    expect_clean_c(name + ".c");

    const Outcome help = vrmexport({"--help"});
    EXPECT_NE(help.out.find("               python\n"), std::string::npos) << help.out;
    EXPECT_NE(help.out.find("               c     the same program in C99 for ncursesw"), std::string::npos);
}

TEST(VrmexportPrograms, AFieldListThatCannotBeAFormWritesNothing) {
    testsupport::TempFolder folder;
    folder.write("FORM.vrm", export_test::vrm_of(form_screen()));
    folder.write("FORM.dfd", "2 9 4 30\r\n0 0 0 0\r\n");
    for (const char* format : {"python", "c"}) {
        const Outcome r = vrmexport({"FORM", "--format", format});
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, "vrmexport: FORM.dfd, line 2: a field at row 0, column 0, 0 long, has no cell on the design\n");
        EXPECT_FALSE(folder.exists("FORM.py") || folder.exists("FORM.c"));
    }
    // All lines are alike, so the second already clashes with the first. The whole error output is
    // compared, so the other 39,998 must add no messages.
    std::string crowd;
    for (int i = 0; i < 40000; ++i) crowd += "2 9 4 30\r\n";
    folder.write("FORM.dfd", crowd);
    for (const char* format : {"python", "c"}) {
        const Outcome r = vrmexport({"FORM", "--format", format});
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, "vrmexport: FORM.dfd, line 2: a field at row 2, column 9, 4 long, shares column 9 with the field of line 1\n");
        EXPECT_FALSE(folder.exists("FORM.py") || folder.exists("FORM.c"));
    }
}

// A damaged NAME.fields is refused with the reader's own words, each problem a line,
// and nothing is written.
TEST(VrmexportPrograms, ADamagedFieldsFileWritesNothing) {
    testsupport::TempFolder folder;
    folder.write("FORM.vrm", export_test::vrm_of(form_screen()));
    folder.write("FORM.dfd", "2 9 4 30\r\n");
    const std::pair<std::string, std::string> cases[] = {
        {"{\"fields\": [\n  {\"row\": 2,\n", "vrmexport: FORM.fields LINE 3: NOT JSON\n"},
        {"{\"fields\": [{\"row\": 2, \"column\": 9, \"length\": 4, \"kind\": \"number\", \"min\": 5, \"max\": 1},"
         " {\"row\": 3, \"column\": 1, \"length\": 2}]}",
         "vrmexport: FORM.fields ENTRY 1 (ROW 2 COL 9 LEN 4): MIN ABOVE MAX\n"
         "vrmexport: FORM.fields ENTRY 2 (ROW 3 COL 1 LEN 2): NO SUCH FIELD ON THE DESIGN\n"},
    };
    for (const auto& [fields, said] : cases) {
        folder.write("FORM.fields", fields);
        for (const char* format : {"python", "c"}) {
            const Outcome r = vrmexport({"FORM", "--format", format});
            EXPECT_EQ(r.status, 1) << format;
            EXPECT_EQ(r.err, said) << format;
            EXPECT_FALSE(folder.exists("FORM.py") || folder.exists("FORM.c"));
        }
    }
    // Sound, it gives the field its properties and message.
    folder.write("FORM.fields", "{\"fields\": [{\"row\": 2, \"column\": 9, \"length\": 4, \"name\": \"code\","
                                " \"kind\": \"number\", \"max\": 99}]}");
    const std::vector<exporter::FormField> fields = exporter::read_form_fields("FORM");
    // ASSERT and not EXPECT, because the next lines index the first element.
    ASSERT_EQ(fields.size(), 1u);
    EXPECT_EQ(fields[0].props.name, "code");
    EXPECT_EQ(fields[0].message, "NUMBER OF AT MOST 99");
}

}  // namespace
