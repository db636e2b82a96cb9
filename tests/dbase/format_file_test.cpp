// The format command: colour texts, placement keys, and NAME.FMT written by whole
// painter runs on the scripted host.
#include <gtest/gtest.h>

#include "common/child.h"
#include "screen/colours.h"

#include <sys/stat.h>

#include <optional>

#include "dbase/format_file.h"
#include "dbase_harness.h"
#include "pc/key_codes.h"
#include "screenfiles/screen_image.h"

namespace {

using namespace dbase_test;
namespace k = pc::key;

TEST(ColourText, ForegroundBrightBlinkBackground) {
    const std::pair<std::uint8_t, const char*> cases[] = {
        {0x07, "7/0"}, {0x1F, "7+/1"}, {0x70, "0/7"},  {0x8F, "7+*/0"},
        {0x9E, "6+*/1"}, {0x00, "0/0"}, {0xFF, "7+*/7"}, {0x88, "0+*/0"},
    };
    for (const auto& [attr, want] : cases) EXPECT_EQ(screen::dbase_colour_text(attr), want) << int(attr);
}

TEST(FieldColumn, TheLastAFieldCanStartInEndsItInColumn80) {
    const std::pair<int, int> cases[] = {{0, 80}, {1, 80}, {2, 79}, {20, 61}, {70, 11}, {79, 2}, {80, 1}, {81, 1}, {255, 1}};
    for (const auto& [length, want] : cases) EXPECT_EQ(dbase::last_field_column(length), want) << length;
}

class Placement : public DbaseTest, public ::testing::Test {};

TEST_F(Placement, KeysMoveWithWrapAround) {
    struct Case {
        const char* name;
        int row, col;
        std::vector<std::uint8_t> bytes;  // as read_key_byte gives them
        int want_row, want_col, result, bells;
    };
    const Case cases[] = {
        {"Enter changes nothing", 5, 5, {k::kEnter}, 5, 5, 0, 0},
        {"Down", 5, 5, {0, k::kDown}, 6, 5, 1, 0},
        {"Down from 24", 24, 5, {0, k::kDown}, 1, 5, 1, 0},
        {"Up from 1", 1, 5, {0, k::kUp}, 24, 5, 1, 0},
        {"Right from 80", 3, 80, {0, k::kRight}, 3, 1, 1, 0},
        {"Left from 1", 3, 1, {0, k::kLeft}, 3, 80, 1, 0},
        {"other keys beep", 3, 3, {'x', 0, k::kHome, k::kEsc, 0, k::kRight}, 3, 4, 1, 3},
    };
    for (const Case& c : cases) {
        for (auto b : c.bytes) host.key(b);
        int row = c.row, col = c.col, result = -1;
        const int bells = host.bells;
        call([&] { result = dbase::placement_key(row, col); });
        EXPECT_EQ(std::make_tuple(row, col, result), std::make_tuple(c.want_row, c.want_col, c.result)) << c.name;
        EXPECT_EQ(host.bells - bells, c.bells) << c.name;
    }
}

// Keys for a whole run: d u l r arrows, e Enter, anything else typed as it is.
void script(host::ScriptedHost& h, std::string_view keys) {
    for (char c : keys) {
        switch (c) {
        case 'd': h.ext(k::kDown); break;
        case 'u': h.ext(k::kUp); break;
        case 'l': h.ext(k::kLeft); break;
        case 'r': h.ext(k::kRight); break;
        case 'e': h.key(k::kEnter); break;
        case ' ': break;  // for reading
        default: h.key(static_cast<std::uint8_t>(c)); break;
        }
    }
}

// The design loaded as DEMO.vrm: "Name:" at row 5, column 10 in 1Fh; row 1, column 1
// in 70h; row 24, columns 2..4 in 9Eh; blanks in 07h elsewhere.
std::string demo_design() {
    screen::Canvas cv;
    for (int r = 1; r <= 24; ++r)
        for (int c = 1; c <= 80; ++c) cv.chars[screen::at(r, c)] = ' ', cv.attrs[screen::at(r, c)] = 0x07;
    for (int i = 0; i < 5; ++i) cv.chars[screen::at(5, 10 + i)] = static_cast<std::uint8_t>("Name:"[i]), cv.attrs[screen::at(5, 10 + i)] = 0x1F;
    cv.attrs[screen::at(1, 1)] = 0x70;
    for (int c = 2; c <= 4; ++c) cv.attrs[screen::at(24, c)] = 0x9E;
    return screenfiles::encode_screen_image(cv, screen::Region{}, 7);
}

// A painter with the test menus, the list screens, CUSTOMER.dbf (NAME C 20, CITY C 15,
// AMOUNT N 8 2, AGE N 3 0) and the design; the format command is chosen after the title.
class FormatRun : public DbaseTest {
public:
    explicit FormatRun(std::string_view keys, const std::vector<std::string>& extra_files = {}) {
        painter_test::write_test_menus(folder);
        write_dbase_screens(folder);
        folder.write("CUSTOMER.dbf", fixture("CUSTOMER.dbf"));
        folder.write("DEMO.vrm", demo_design());
        for (const auto& f : extra_files) folder.write(f, "");
        host.type(" ").key(k::kEsc).key('D').key(k::kEnter);
        script(host, keys);
    }
    std::optional<std::string> fmt() const {
        if (!folder.exists("DEMO.FMT")) return std::nullopt;
        return folder.read("DEMO.FMT");
    }
    bool back_in_the_editor() const { return row_text(25, 1, 12) == "ESC for MENU"; }
};

TEST(FormatFile, AWholeRun) {
    // Database CUSTOMER, indexes A then B; NAME as a say at 5,10; CITY as a get with
    // the picture XXX at 7,2; AMOUNT as a prompt with 999.99 at 1,1; AGE as a prompt
    // without picture at 24,2; then NONE.
    FormatRun run("e" " e de ue"
                  " e Se Ne dddrrrrrrrre"
                  " de Ge PeXXXe ddddde"
                  " dde Pe Pe999.99e ule"
                  " ddde Pe Ne uue"
                  " ue",
                  {"A.NDX", "B.NDX"});
    const pc::Outcome out = run.run();
    EXPECT_TRUE(out.input_ran_out) << out.stderr_text;
    EXPECT_TRUE(run.back_in_the_editor());
    EXPECT_EQ(run.fmt(), "use CUSTOMER.dbf index A.NDX B.NDX \r\n"
                         "set color to 7+/1,7+/1\r\n@4,9 say NAME \r\n"
                         "set color to 7/0,7/0\r\n@6,1 get CITY picture 'XXX'\r\n"
                         "if type(\"prompt1\")=\"U\"\r\nprompt1=0\r\nendif\r\n"
                         "set color to 0/7,0/7\r\n@0,0 get prompt1 picture '999.99'\r\n"
                         "if type(\"prompt2\")=\"U\"\r\nprompt2=0\r\nendif\r\n"
                         "set color to 6+*/1,6+*/1\r\n@23,1 get prompt2 \r\n"
                         "read\r\n");
    // The marks, redrawn from the Canvas: "@" over the design's text, its colours kept.
    EXPECT_EQ(run.row_text(5, 9, 30), " " + std::string(20, '@') + " ");
    EXPECT_EQ(run.cell(5, 10), (pc::Cell{'@', 0x1F}));
    EXPECT_EQ(run.cell(5, 15), (pc::Cell{'@', 0x07}));
    EXPECT_EQ(run.row_text(7, 1, 5), " @@@ ") << "the picture's length, not the database's";
    EXPECT_EQ(run.row_text(1, 1, 7), "@@@@@@ ");
    EXPECT_EQ(run.cell(1, 1).attr, 0x70);
    EXPECT_EQ(run.row_text(24, 1, 5), " @@@ ");
    EXPECT_EQ(run.cell(24, 3).attr, 0x9E);
    EXPECT_FALSE(run.machine.video().cursor_hidden());
}

TEST(FormatFile, LinesOfSmallRuns) {
    struct Case {
        const char* name;
        std::string keys;  // after the database and the index list
        std::string want;  // after the use line
        std::string row2;  // row 2, columns 1..24, afterwards
    };
    const std::string blank(24, ' ');
    const Case cases[] = {
        {"NONE at once: the use line alone", "ue", "", blank},
        {"says only: no read line", "e Se Ne e  de Se Ne de  ue",
         "set color to 7/0,7/0\r\n@1,1 say NAME \r\n"
         "set color to 7/0,7/0\r\n@2,1 say CITY \r\n",
         " " + std::string(20, '@') + "   "},
        {"the same field twice", "e Se Ne e  e Se Ne re  ue",
         "set color to 7/0,7/0\r\n@1,1 say NAME \r\n"
         "set color to 7/0,7/0\r\n@1,2 say NAME \r\n",
         " " + std::string(21, '@') + "  "},
        {"an empty picture marks nothing", "e Ge Pee e  ue",
         "set color to 7/0,7/0\r\n@1,1 get NAME picture ''\r\nread\r\n", blank},
        {"prompts are counted in the order of placing", "ddde Pe Ne e  ddde Pe Ne de  ddde Pe Ne dde  ue",
         "if type(\"prompt1\")=\"U\"\r\nprompt1=0\r\nendif\r\nset color to 7/0,7/0\r\n@1,1 get prompt1 \r\n"
         "if type(\"prompt2\")=\"U\"\r\nprompt2=0\r\nendif\r\nset color to 7/0,7/0\r\n@2,1 get prompt2 \r\n"
         "if type(\"prompt3\")=\"U\"\r\nprompt3=0\r\nendif\r\nset color to 7/0,7/0\r\n@3,1 get prompt3 \r\nread\r\n",
         " @@@" + std::string(20, ' ')},
        {"a say after a get still ends with read", "de Ge Ne e  e Se Ne de  ue",
         "set color to 7/0,7/0\r\n@1,1 get CITY \r\n"
         "set color to 7/0,7/0\r\n@2,1 say NAME \r\nread\r\n",
         " " + std::string(15, '@') + std::string(8, ' ')},
        {"other keys while placing only beep", "e Se Pe12e xe  ue",
         "set color to 7/0,7/0\r\n@1,1 say NAME picture '12'\r\n", " @@" + std::string(21, ' ')},
    };
    for (const Case& c : cases) {
        FormatRun run("e e " + c.keys);
        run.run();
        EXPECT_TRUE(run.back_in_the_editor()) << c.name;
        EXPECT_EQ(run.fmt(), "use CUSTOMER.dbf\r\n" + c.want) << c.name;
        EXPECT_EQ(run.row_text(2, 1, 24), c.row2) << c.name;
    }
}

// A prompt's variable is made before its colour line unless it exists, empty and of
// the type of the field it was placed for: TYPES.dbf holds CODE C 5, SINCE D, PAID L,
// PRICE N 9 2, RATE F 6 2 and NOTE M 10.
TEST(FormatFile, PromptsAreMadeOfTheirFieldsTypes) {
    struct Case {
        const char* name;
        std::string keys;  // the field, its type, its picture
        std::string value;
    };
    const Case cases[] = {
        {"character: blanks of its length on the screen", "e Pe Ne", "space(5)"},
        {"character with a picture: the picture's length", "e Pe PeXXe", "space(2)"},
        {"character with an empty picture: at least one blank", "e Pe Pee", "space(1)"},
        {"date", "de Pe Ne", "ctod(\"\")"},
        {"logical", "dde Pe Ne", ".f."},
        {"numeric", "ddde Pe Ne", "0"},
        {"float", "dddde Pe Ne", "0"},
        {"memo, as any other type", "ddddde Pe Ne", "space(10)"},
    };
    for (const Case& c : cases) {
        FormatRun run("de e " + c.keys + " e  ue");
        run.folder.write("TYPES.dbf", fixture("TYPES.dbf"));
        run.run();
        EXPECT_TRUE(run.back_in_the_editor()) << c.name;
        const std::string picture = c.keys.find("PeXXe") != std::string::npos ? "picture 'XX'"
                                    : c.keys.ends_with("Pee")                  ? "picture ''"
                                                                                : "";
        EXPECT_EQ(run.fmt(), "use TYPES.dbf\r\n"
                             "if type(\"prompt1\")=\"U\"\r\n"
                             "prompt1=" + c.value + "\r\n"
                             "endif\r\n"
                             "set color to 7/0,7/0\r\n"
                             "@1,1 get prompt1 " + picture + "\r\n"
                             "read\r\n")
            << c.name;
    }
}

TEST(FormatFile, NoneAsTheDatabaseWritesNothing) {
    struct Case {
        const char* name;
        std::string keys;
        std::vector<std::string> files;
    };
    const Case cases[] = {
        {"NONE itself", "de", {}},
        {"a database named NONE...", "de", {"NONEXYZ.DBF"}},  // the list: CUSTOMER.dbf, NONEXYZ.DBF, NONE
    };
    for (const Case& c : cases) {
        FormatRun fresh(c.keys, c.files);
        fresh.run();
        EXPECT_TRUE(fresh.back_in_the_editor()) << c.name;
        EXPECT_EQ(fresh.fmt(), std::nullopt) << c.name;

        FormatRun kept(c.keys, c.files);
        kept.folder.write("demo.fmt", "old");
        kept.run();
        EXPECT_EQ(kept.folder.read("demo.fmt"), "old") << c.name << ": an existing file is left alone";
    }
    FormatRun replaced("e e ue");
    replaced.folder.write("demo.fmt", "old");
    replaced.run();
    EXPECT_EQ(replaced.folder.read("demo.fmt"), "use CUSTOMER.dbf\r\n") << "the file of another spelling is replaced";
    EXPECT_FALSE(replaced.folder.exists("DEMO.FMT"));
}

TEST(FormatFile, AFieldMovedLeftPastColumn1GoesOnFromTheLastColumnItFitsIn) {
    // NAME (20 cells) moved left from column 2: column 1, then 61 (its last cell in
    // column 80), and on to 56: columns 56..75.
    FormatRun run("e e e Se Ne llllllle ue");
    run.run();
    EXPECT_EQ(run.fmt(), "use CUSTOMER.dbf\r\nset color to 7/0,7/0\r\n@1,55 say NAME \r\n");
    EXPECT_EQ(run.row_text(2, 1, 56), std::string(55, ' ') + "@");
    EXPECT_EQ(run.row_text(2, 56, 80), std::string(20, '@') + std::string(5, ' '));
    EXPECT_EQ(run.row_text(1, 1, 80), std::string(80, ' ')) << "nothing lands on another row";
}

TEST(FormatFile, TheFieldIsShownHighlightedWhilePlaced) {
    // Keys run out during the placement of NAME at 5,12, after one Right past "Na".
    FormatRun run("e e e Se Ne dddrrrrrrrrrr");
    run.run();
    EXPECT_EQ(run.row_text(25, 1, 38), "<< POSITION FIELD USING CURSOR KEYS >>");
    EXPECT_EQ(run.cell(5, 12), (pc::Cell{'m', 0xF1 - 0x78})) << "the design's own character in its highlight";
    EXPECT_EQ(run.cell(5, 15), (pc::Cell{' ', 0x70}));
    EXPECT_EQ(run.cell(5, 11), (pc::Cell{'a', 0x1F})) << "the cells left behind are restored";
    EXPECT_EQ(run.cell(2, 2), (pc::Cell{' ', 0x07}));
    EXPECT_TRUE(run.machine.video().cursor_hidden());
}

TEST(FormatFile, TheWholeDesignNameNamesTheFile) {
    FormatRun run("e e ue");
    run.run({"LONGDESIGNNAME"});
    EXPECT_EQ(run.folder.read("LONGDESIGNNAME.FMT"), "use CUSTOMER.dbf\r\n");
}

TEST(FormatFile, WriteAppendsTheFormatFileToTheProgram) {
    // Then WRITE (I), keep the name (K), the dBASE program (P), leave (L).
    FormatRun run("e e e Se Ne e ue");
    script(run.host, "\x1bIe Ke Pe Le");
    run.run();
    EXPECT_FALSE(run.folder.exists("DEMO.FMT"));
    const std::string prg = run.folder.read("DEMO.prg");
    const std::string fmt = "use CUSTOMER.dbf\r\nset color to 7/0,7/0\r\n@1,1 say NAME \r\n";
    ASSERT_GE(prg.size(), fmt.size());
    EXPECT_EQ(prg.substr(prg.size() - fmt.size()), fmt);
}

// A file that is no dBASE database (its version, header length, record length, field
// names or types are not those of one) is named on row 25 and the command ends as with
// NONE: nothing of it becomes a field name in the format file.
TEST(FormatFile, AFileThatIsNoDatabaseIsRefusedByName) {
    const std::vector<Descriptor> two = {{"NAME", 'C', 20, 0}, {"AGE", 'N', 3, 0}};
    const std::string good = dbf_bytes(two, true, " Smith               42 ");
    const auto with = [&](std::size_t at, char byte, std::string bytes) {
        bytes[at] = byte;
        return bytes;
    };
    // An empty descriptor would also end the list menu's entries before NONE, leaving the
    // field choice no way out.
    auto sixteen_and_an_empty_one = numbered_fields(16);
    sixteen_and_an_empty_one.push_back({"", 'C', 5, 0});
    sixteen_and_an_empty_one.push_back({"F18"});
    std::string random(400, '\0');
    std::uint32_t x = 99;
    for (char& ch : random) ch = static_cast<char>((x = x * 1103515245 + 12345) >> 24);
    struct Case {
        const char* name;
        std::string bytes;
        const char* why;  // nullptr: any reason
    };
    const Case cases[] = {
        {"empty", "", "CUT SHORT"},
        {"shorter than a header", good.substr(0, 20), "CUT SHORT"},
        {"cut in the descriptors", good.substr(0, 70), "CUT SHORT"},
        {"no 0Dh after the descriptors", dbf_bytes(two, false), "CUT SHORT"},
        {"cut inside the Visual FoxPro backlink",
         with(0, 0x30, with(8, static_cast<char>(97 + 263 - 256), with(9, 1, good))), "CUT SHORT"},
        {"an unknown version", with(0, 0x01, good), "VERSION"},
        {"a text file", std::string(5, '\n') + std::string(200, 'w'), "VERSION"},
        {"random bytes", random, nullptr},
        {"random bytes after a version byte", with(0, 0x03, random), nullptr},
        {"a header length of another field count", with(8, 97 + 32, good), "HEADER LENGTH"},
        {"a header length one too long", with(8, 98, good), "HEADER LENGTH"},
        {"a wrong record length", with(10, 25, good), "RECORD LENGTH"},
        {"no fields", dbf_bytes({}), "NO FIELDS"},
        {"a name with a control byte", dbf_bytes({{"NA\x1bME", 'C', 5, 0}}), "FIELD NAME"},
        {"a name with a blank", dbf_bytes({{"MY NAME", 'C', 5, 0}}), "FIELD NAME"},
        {"a name with a byte above 7Fh", dbf_bytes({{"N\xC9", 'C', 5, 0}}), "FIELD NAME"},
        {"an empty name", dbf_bytes({{"F1"}, {"", 'C', 5, 0}}), "FIELD NAME"},
        {"an empty first descriptor", dbf_bytes({{"", 'C', 0, 0}}), "FIELD NAME"},
        {"an empty descriptor after a page of fields", dbf_bytes(sixteen_and_an_empty_one), "FIELD NAME"},
        {"a name of 11 letters, no 00h", dbf_bytes({{std::string(11, 'L'), 'C', 5, 0}}), "FIELD NAME"},
        {"an unknown type", dbf_bytes({{"F1", 'Z', 5, 0}}), "FIELD TYPE"},
        {"a type byte 00h", dbf_bytes({{"F1", '\0', 5, 0}}), "FIELD TYPE"},
    };
    for (const Case& c : cases) {
        FormatRun shown("e");
        shown.folder.write("CUSTOMER.dbf", c.bytes);
        shown.folder.write("DEMO.FMT", "old format\r\n");
        EXPECT_TRUE(shown.run().input_ran_out) << c.name;
        const std::string prefix = "CUSTOMER.dbf IS NOT A DBASE DATABASE (";
        std::string said = shown.row_text(25);
        while (!said.empty() && said.back() == ' ') said.pop_back();
        if (c.why != nullptr) {
            EXPECT_EQ(said, prefix + c.why + "); NO FORMAT FILE MADE") << c.name;
        } else {
            EXPECT_TRUE(said.starts_with(prefix)) << c.name << ": " << said;
        }

        FormatRun run("e xX");  // the message goes with a key (x); X is typed in the editor
        run.folder.write("CUSTOMER.dbf", c.bytes);
        run.folder.write("DEMO.FMT", "old format\r\n");
        EXPECT_TRUE(run.run().input_ran_out) << c.name;
        EXPECT_EQ(run.fmt(), "old format\r\n") << c.name << ": as with NONE";
        EXPECT_TRUE(run.back_in_the_editor()) << c.name;
        EXPECT_EQ(run.cell(1, 1).ch, 'X') << c.name;
    }
}

// Databases written by dBASE libraries, and the forms those libraries accept that the
// tools here do not write.
TEST(FormatFile, DatabasesOfTheDbaseLibrariesAreTaken) {
    std::string clipper = dbf_bytes({{"LONGTEXT", 'C', 300 % 256, 1}});  // Clipper: 300 = 44 + 1 * 256
    clipper[10] = static_cast<char>(301 % 256);
    clipper[11] = 1;
    std::string foxpro = dbf_bytes({{"ITEM", 'C', 12, 0}}) + std::string(263, '\0');
    foxpro[0] = 0x30;
    foxpro[8] = static_cast<char>((65 + 263) % 256);
    foxpro[9] = 1;
    struct Case {
        const char* name;
        std::string bytes;
        const char* first;      // its first field
        const char* to_none;    // keys from the field list's top to NONE
    };
    const Case cases[] = {
        {"shapelib", fixture("CUSTOMER.dbf"), "NAME", "u"},
        {"shapelib, 15 fields", fixture("WIDE.dbf"), "F1", "uu"},
        {"python3-dbf, dBASE III with memo", fixture("PEOPLE.dbf"), "NAME", "u"},
        {"python3-dbf, Visual FoxPro", fixture("ORDERS.dbf"), "ITEM", "u"},
        {"a Clipper character field of 300", clipper, "LONGTEXT", "u"},
        {"Visual FoxPro by hand", foxpro, "ITEM", "u"},
    };
    for (const Case& c : cases) {
        // The database, no index, its first field as a say without picture at 2,2, NONE.
        FormatRun run(std::string("e e e Se Ne e ") + c.to_none + "e");
        run.folder.write("CUSTOMER.dbf", c.bytes);
        const pc::Outcome out = run.run();
        EXPECT_TRUE(out.input_ran_out) << c.name << out.stderr_text;
        EXPECT_TRUE(run.back_in_the_editor()) << c.name << ": " << run.row_text(25);
        EXPECT_EQ(run.fmt(), "use CUSTOMER.dbf\r\nset color to 7/0,7/0\r\n@1,1 say " + std::string(c.first) + " \r\n")
            << c.name;
    }
}

// A field stays inside its row: the columns it can start at end where its last cell
// stands in column 80, and the moves wrap there as they wrap at column 80.
TEST(FormatFile, AFieldStaysInsideItsRow) {
    struct Case {
        const char* name;
        std::string field;  // keys from the field list to the picture's end
        int length;
        std::string moves;
        int col;            // where it is placed
    };
    const std::string name = "e Se Ne";  // NAME, 20 characters, say, no picture
    const std::string seventy = "e Se Pe" + std::string(70, 'X') + "e";
    const Case cases[] = {
        {"where it starts", name, 20, "", 2},
        {"left to column 1", name, 20, "l", 1},
        {"left from column 1 to the last that fits", name, 20, "ll", 61},
        {"right from the last that fits to column 1", name, 20, "llr", 1},
        {"right along the row", name, 20, std::string(59, 'r'), 61},
        {"one right more", name, 20, std::string(60, 'r'), 1},
        {"a picture of 70", seventy, 70, "ll", 11},
        {"an empty picture can stand in column 80", "e Se Pee", 0, "ll", 80},
    };
    for (const Case& c : cases) {
        FormatRun run("e e " + c.field + " " + c.moves + "e ue");
        const pc::Outcome out = run.run();
        EXPECT_TRUE(out.input_ran_out) << c.name << out.stderr_text;
        ASSERT_TRUE(run.fmt().has_value()) << c.name;
        EXPECT_NE(run.fmt()->find("@1," + std::to_string(c.col - 1) + " say NAME "), std::string::npos)
            << c.name << ": " << *run.fmt();
        std::string want(80, ' ');
        for (int k = 0; k < c.length; ++k) want[static_cast<std::size_t>(c.col - 1 + k)] = '@';
        EXPECT_EQ(run.row_text(2), want) << c.name;
        EXPECT_EQ(run.row_text(3), std::string(80, ' ')) << c.name;
    }

    // A database field longer than a row starts in column 1 and is marked to column 80.
    FormatRun wide("e e e Se Ne le ue");
    wide.folder.write("CUSTOMER.dbf", dbf_bytes({{"MEMO", 'C', 100, 0}}));
    EXPECT_TRUE(wide.run().input_ran_out);
    EXPECT_EQ(wide.fmt(), "use CUSTOMER.dbf\r\nset color to 7/0,7/0\r\n@1,0 say MEMO \r\n");
    EXPECT_EQ(wide.row_text(2), std::string(80, '@'));
    EXPECT_EQ(wide.row_text(3), std::string(80, ' '));
}

TEST(FormatFile, FatalEnds) {
    struct Case {
        const char* name;
        const char* missing;  // removed from the folder
        std::string keys;
        std::string message;
    };
    const Case cases[] = {
        {"database list image", "DBASEDBF.vrm", "", "\nERROR READING <DBASEDBF.vrm> "},
        {"database list fields", "DBASEDBF.dfd", "", "\nERROR READING <DBASEDBF.dfd> "},
        {"index list image", "DBASENDX.vrm", "e", "\nERROR READING <DBASENDX.vrm> "},
        {"field list fields", "FIELDS.dfd", "e e", "\nERROR READING <FIELDS.dfd> "},
        {"field type menu", "FLDTYPE.vrm", "e e e", "\nERROR READING <FLDTYPE.vrm> "},
        {"picture menu", "PICTURE.vrm", "e e e Se", "\nERROR READING <PICTURE.vrm> "},
    };
    for (const Case& c : cases) {
        FormatRun run(c.keys);
        if (c.missing != nullptr) std::remove((run.folder.path() + "/" + c.missing).c_str());
        const pc::Outcome out = run.run();
        EXPECT_EQ(out.status, 255) << c.name;
        EXPECT_FALSE(out.input_ran_out) << c.name;
        EXPECT_EQ(out.stderr_text, "\nABORT:- " + c.message + "\n") << c.name;
    }
}

// The design is worth more than its format file: failing to make or write one ends
// the command with a message, not the painter.
TEST(FormatFile, AFormatFileThatCannotBeMadeEndsOnlyTheCommand) {
    FormatRun run("e e");
    ::mkdir((run.folder.path() + "/DEMO.FMT").c_str(), 0755);
    run.host.type("k");  // the key that takes the message away
    run.host.type("typed");
    const pc::Outcome out = run.run();
    EXPECT_TRUE(out.input_ran_out);
    EXPECT_EQ(run.row_text(1, 1, 5), "typed") << "back in the editor";

    FormatRun full("e e e Se Ne e ue");
    full.folder.write("DEMO.FMT", "old format\r\n");
    const testsupport::ChildOutcome child = testsupport::run_with_file_limit(40, [&] {
        full.host.type("k");
        return full.run();
    });
    ASSERT_TRUE(child.exited);
    EXPECT_EQ(child.status, 255) << "the keys ran out in the editor afterwards";
    EXPECT_EQ(full.folder.read("DEMO.FMT"), "old format\r\n") << "the old file stays whole";
}

}  // namespace
