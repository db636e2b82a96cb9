// Paging names and fields through the list menus, the index list, and the field
// descriptors of .DBF files.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <optional>
#include <utility>
#include <vector>

#include "dbase/database_choice.h"
#include "dbase_harness.h"
#include "pc/key_codes.h"

namespace {

using namespace dbase_test;
namespace k = pc::key;

// A key script: 'd' Down, 'u' Up, 'e' Enter.
void script(host::ScriptedHost& h, std::string_view keys) {
    // A letter other than these three is skipped and sends no key.
    for (char c : keys) {
        if (c == 'd') h.ext(k::kDown);
        else if (c == 'u') h.ext(k::kUp);
        else if (c == 'e') h.key(k::kEnter);
    }
}

// down(3) is "ddd"; from the first line of a page, down(n) reaches line n + 1.
std::string down(int n) { return std::string(static_cast<std::size_t>(n), 'd'); }

// The tests with one scene use the fixture's own folder and host. Those that go through a table
// make a separate DbaseTest for each row, so that files, keys and screen from one row don't carry
// over to the next.
class Choice : public DbaseTest, public ::testing::Test {
protected:
    void SetUp() override { write_dbase_screens(folder); }
    void files(const std::vector<std::string>& names) {
        for (const auto& n : names) folder.write(n, "");
    }
    // numbered(3, ".DBF") gives N01.DBF, N02.DBF and N03.DBF. The two digits make the order by
    // name the order by number up to 99; without them N10 would sort before N2.
    std::vector<std::string> numbered(int n, const char* suffix) {
        std::vector<std::string> names;
        for (int i = 1; i <= n; ++i) {
            char buf[16];
            std::snprintf(buf, sizeof buf, "N%02d%s", i, suffix);
            names.emplace_back(buf);
        }
        return names;
    }
};

TEST_F(Choice, NamesArePagedFourteenAtATime) {
    struct Case {
        const char* name;
        int files;
        std::string keys;
        std::string want;
    };
    // Thirty names make pages of 14, 14 and 2. Page 1 has 16 lines: N01 to N14, NONE, MORE. Up
    // from the first line wraps to the last, so "ue" takes MORE while there is one and NONE on the
    // last page, and "uue" takes the line above MORE. Down wraps as well: page 3 is N29, N30,
    // NONE, and three Downs come back to N29.
    const Case cases[] = {
        {"30: the first name", 30, "e", "N01.DBF"},
        {"30: the 14th is the last name of page 1", 30, down(13) + "e", "N14.DBF"},
        {"30: then NONE", 30, down(14) + "e", "NONE"},
        {"30: Up reaches MORE, page 2 starts at 15", 30, "ue" "e", "N15.DBF"},
        {"30: page 2 ends at 28", 30, "ue" + down(13) + "e", "N28.DBF"},
        {"30: page 2 has NONE and MORE", 30, "ue" "uue", "NONE"},
        {"30: page 3 holds 29", 30, "ue" "ue" "e", "N29.DBF"},
        {"30: page 3 has no MORE: Up gives NONE", 30, "ue" "ue" "ue", "NONE"},
        {"30: page 3 is three lines", 30, "ue" "ue" "ddde", "N29.DBF"},
        {"14: one page, Up gives NONE", 14, "ue", "NONE"},
        {"14: one page of fifteen lines", 14, down(15) + "e", "N01.DBF"},
        {"none at all: NONE alone", 0, "de", "NONE"},
    };
    for (const Case& c : cases) {
        DbaseTest t;
        write_dbase_screens(t.folder);
        for (const auto& n : numbered(c.files, ".DBF")) t.folder.write(n, "");
        // An index file lies beside the databases in every row, so the row without databases also
        // shows that it isn't listed.
        t.folder.write("OTHER.NDX", "");
        script(t.host, c.keys);
        std::string got;
        const pc::Outcome out = t.call([&] { got = dbase::choose_database(); });
        // The script must be enough to finish the choice; a menu still waiting for a key would
        // show here.
        EXPECT_FALSE(out.input_ran_out) << c.name;
        EXPECT_EQ(got, c.want) << c.name;
    }
}

// The keys stop once MORE is taken, so page 2 is what stays on the screen. Its 14 names fill rows
// 3 to 16, NONE follows on 17 and MORE on 18, since N29 and N30 are still to come. The short words
// are compared with blanks up to column 47, which shows that no longer name is left behind them.
TEST_F(Choice, ThePageOnScreen) {
    files(numbered(30, ".DBF"));
    script(host, "ue");  // to page 2, left open
    call([] { dbase::choose_database(); });
    EXPECT_EQ(text(3, 41, 47), "N15.DBF");
    EXPECT_EQ(text(16, 41, 47), "N28.DBF");
    EXPECT_EQ(text(17, 41, 47), "NONE   ");
    EXPECT_EQ(text(18, 41, 47), "MORE   ");
}

TEST_F(Choice, NamesAreMatchedWithoutRegardToCaseAndOnlyOrdinaryFiles) {
    files({"b.dbf", "A.DBF", "notes.txt", "my data.dbf", "far_too_long.dbf"});
    ::mkdir((folder.path() + "/DIR.DBF").c_str(), 0755);
    // Of the six entries, notes.txt has another suffix, "my data.dbf" holds a blank, far_too_long
    // has 12 characters where DOS allows 8, and DIR.DBF is a folder. The two left come back in
    // their own case, A before b.
    EXPECT_EQ(dbase::list_directory("*.DBF", 0), (dbase::NameList{"A.DBF", "b.dbf"}))
        << "only names DOS could have: the use line is split at blanks";
}

TEST_F(Choice, ANameBeginningWithNoneIsTheChoiceNoneWhateverItsCase) {
    for (const char* name : {"NONE.DBF", "none.dbf", "Nonexyz.dbf"}) {
        DbaseTest t;
        write_dbase_screens(t.folder);
        t.folder.write(name, "");
        script(t.host, "e");
        std::string got;
        t.call([&] { got = dbase::choose_database(); });
        EXPECT_EQ(got, name) << "shown as it is";
        // The caller gets the file's name, but by begins_with it can't be told from the NONE line.
        EXPECT_TRUE(dbase::begins_with(got, "NONE")) << name;
    }
}

TEST_F(Choice, IndexListInTheOrderOfChoice) {
    struct Case {
        const char* name;
        std::string keys;
        std::string want;
    };
    // The page is A.NDX, B.NDX, NONE, and after a choice the bar is on the first line again: in
    // "de" "e" the second Enter takes A, not B. A chosen name stays on the page and may be taken
    // again. "ue" goes up to NONE and ends the list, in which a blank follows each name.
    const Case cases[] = {
        {"NONE at once", "ue", ""},
        {"A then B", "e" "de" "ue", "A.NDX B.NDX "},
        {"B then A", "de" "e" "ue", "B.NDX A.NDX "},
        {"the same one twice", "e" "e" "ue", "A.NDX A.NDX "},
    };
    for (const Case& c : cases) {
        DbaseTest t;
        write_dbase_screens(t.folder);
        t.folder.write("A.NDX", "");
        t.folder.write("B.NDX", "");
        t.folder.write("C.DBF", "");
        script(t.host, c.keys);
        std::string got;
        t.call([&] { got = dbase::choose_indexes(); });
        EXPECT_EQ(got, c.want) << c.name;
    }
}

TEST_F(Choice, AnIndexNameThatDoesNotFitIsRefused) {
    files({"ABCDEFGH.NDX", "X.NDX"});
    // Six names of 12 characters and their blanks take 78 of the 79 characters; a seventh
    // is refused, and so is X.NDX (78 + 6 > 79); then NONE.
    script(host, "eeeeee" "e" "de" "ue");
    std::string got;
    const pc::Outcome out = call([&] { got = dbase::choose_indexes(); });
    EXPECT_FALSE(out.input_ran_out);
    std::string six;
    for (int i = 0; i < 6; ++i) six += "ABCDEFGH.NDX ";
    EXPECT_EQ(got, six);
    // One bell for each refused name. A refusal leaves the list as it was and the menu open, so
    // the keys after it still count.
    EXPECT_EQ(host.bells, 2);

    DbaseTest fits;
    write_dbase_screens(fits.folder);
    fits.folder.write("ABCDEFGH.NDX", "");
    fits.folder.write("AB.NDX", "");
    // The page is AB.NDX, ABCDEFGH.NDX, NONE. Five long names take 65 characters: AB.NDX
    // still fits (72), another long name (85) does not.
    script(fits.host, "dedededede" "e" "de" "ue");
    std::string list;
    fits.call([&] { list = dbase::choose_indexes(); });
    // The first 65 characters of six are five long names, 5 x 13; the seven of "AB.NDX " follow.
    EXPECT_EQ(list, six.substr(0, 65) + "AB.NDX ");
    EXPECT_EQ(fits.host.bells, 1);
}

TEST_F(Choice, ReadsTheDescriptorsOfAFileMadeByAnotherTool) {
    folder.write("CUSTOMER.dbf", fixture("CUSTOMER.dbf"));
    // Asked for with the suffix in capitals, while the file on disk has it in small letters.
    const dbase::FieldTable t = dbase::read_dbf_fields("CUSTOMER.DBF");
    ASSERT_EQ(t.size(), 4U);
    // Name, type, length and decimals, the numbers as text, as the table holds them.
    const std::vector<std::vector<std::string>> want = {
        {"NAME", "C", "20", "0"}, {"CITY", "C", "15", "0"}, {"AMOUNT", "N", "8", "2"}, {"AGE", "N", "3", "0"}};
    for (std::size_t i = 0; i < t.size(); ++i)
        EXPECT_EQ((std::vector<std::string>{t[i].name, t[i].type, t[i].length, t[i].decimals}), want[i]) << i;
    folder.write("WIDE.dbf", fixture("WIDE.dbf"));
    const dbase::FieldTable wide = dbase::read_dbf_fields("WIDE.dbf");
    // One field more than a menu page holds: the reader isn't bound by the page size of 14.
    ASSERT_EQ(wide.size(), 15U);
    EXPECT_EQ(wide[14].name, "F15");
    EXPECT_EQ(wide[14].length, "15");
}

TEST_F(Choice, DescriptorAreaEdges) {
    struct Case {
        const char* name;
        std::string bytes;
        std::size_t fields;
        std::string last_name;
    };
    const std::string long_name = std::string(11, 'L');
    // The area can end in four ways: at the 0Dh, at the end of the file, after 32 descriptors, or
    // at a descriptor with an empty name or type. What follows the end is ignored even when it is
    // well formed, as F4 is after the empty name. The 20 stray bytes are less than a whole
    // descriptor and add no field.
    const Case cases[] = {
        {"33 descriptors stop at 32", dbf_bytes(numbered_fields(33)), 32, "F32"},
        {"no 0Dh: the end of the file ends them", dbf_bytes(numbered_fields(3), false), 3, "F3"},
        {"no 0Dh and a cut descriptor", dbf_bytes(numbered_fields(3), false, std::string(20, 'x')), 3, "F3"},
        {"a header alone", std::string(32, '\0'), 0, ""},
        {"less than a header", std::string(10, '\x03'), 0, ""},
        {"records after the 0Dh are not fields", dbf_bytes(numbered_fields(2), true, std::string(64, 'R')), 2, "F2"},
        {"a name filling all 11 bytes is cut to 10", dbf_bytes({{long_name, 'C', 1, 0}}), 1, std::string(10, 'L')},
        {"an empty name first: no fields", dbf_bytes({{"", 'C', 10, 0}}), 0, ""},
        {"an empty name ends them", dbf_bytes({{"F1"}, {"F2"}, {"", 'C', 5, 0}, {"F4"}}), 2, "F2"},
        {"a type byte 00h ends them", dbf_bytes({{"F1"}, {"ODD", '\0', 1, 0}, {"F3"}}), 1, "F1"},
        {"an empty name without 0Dh", dbf_bytes({{"F1"}, {""}}, false), 1, "F1"},
    };
    for (const Case& c : cases) {
        folder.write("T.DBF", c.bytes);
        const dbase::FieldTable t = dbase::read_dbf_fields("T.DBF");
        ASSERT_EQ(t.size(), c.fields) << c.name;
        // back() on an empty table is undefined, and several rows expect no fields.
        if (!t.empty()) {
            EXPECT_EQ(t.back().name, c.last_name) << c.name;
        }
    }
    folder.write("T.DBF", dbf_bytes({{"PRICE", 'N', 255, 200}}));
    const dbase::FieldTable t = dbase::read_dbf_fields("t.dbf");
    ASSERT_EQ(t.size(), 1U);
    // Read as signed bytes, 255 and 200 would come out as -1 and -56.
    EXPECT_EQ(t[0].type + " " + t[0].length + "/" + t[0].decimals, "N 255/200") << "unsigned bytes";
}

TEST_F(Choice, AMissingDatabaseEndsTheProgram) {
    // The abort comes back from call as an outcome with its status and error text, so the test
    // itself goes on and can check both.
    const pc::Outcome out = call([] { dbase::read_dbf_fields("GONE.DBF"); });
    EXPECT_EQ(out.status, 255);
    EXPECT_EQ(out.stderr_text, "\nABORT:- \nERROR READING <GONE.DBF> \n");
}

TEST_F(Choice, FieldsArePagedFourteenToAPage) {
    struct Case {
        const char* name;
        std::vector<dbase::DbfField> fields;
        std::string keys;
        std::optional<std::string> want;  // the field's name and length, nullopt for NONE
    };
    std::vector<dbase::DbfField> fifteen;
    // The length equals the field's number, so a result such as "F15 15" shows that name and
    // length came from the same line.
    for (int i = 1; i <= 15; ++i) fifteen.push_back({"F" + std::to_string(i), "C", std::to_string(i), "0"});
    auto more_first = fifteen;
    // The menu goes by how the chosen line begins, so a field with such a name acts as the
    // command. Enter on MOREZ, the first line, turns to page 2, and the next Enter takes F15; Down
    // and Enter on NONEX ends the choice with no field.
    more_first[0].name = "MOREZ";
    auto none_first = fifteen;
    none_first[1].name = "NONEX";
    const Case cases[] = {
        {"the first field", fifteen, "e", "F1 1"},
        {"the 14th on page 1", fifteen, down(13) + "e", "F14 14"},
        {"NONE after 14 fields", fifteen, down(14) + "e", std::nullopt},
        {"MORE: the 15th field", fifteen, "ue" "e", "F15 15"},
        {"page 2: F15 and NONE, no MORE", fifteen, "ue" "ue", std::nullopt},
        {"a field named MORE... pages on", more_first, "e" "e", "F15 15"},
        {"a field named NONE... ends the choice", none_first, "de", std::nullopt},
        {"no fields: NONE alone", {}, "de", std::nullopt},
    };
    for (const Case& c : cases) {
        DbaseTest t;
        write_dbase_screens(t.folder);
        script(t.host, c.keys);
        std::optional<dbase::ChosenField> got;
        const pc::Outcome out = t.call([&] { got = dbase::choose_field(c.fields); });
        EXPECT_FALSE(out.input_ran_out) << c.name;
        std::optional<std::string> seen;
        if (got) seen = got->name + " " + std::to_string(got->length);
        // Both sides are optional, so a NONE that gave a field fails here as surely as a wrong
        // field does.
        EXPECT_EQ(seen, c.want) << c.name;
    }
}

TEST_F(Choice, EachListByClicks) {
    // DBASEDBF from row 3 at column 41, DBASENDX from row 4 at column 20, FIELDS from
    // row 3 at column 30 with the type at 41.
    files(numbered(30, ".DBF"));
    // On page 1 the names fill rows 3 to 16, NONE is on 17 and MORE on 18. On page 2 row 3 is N15,
    // so row 5 is N17.
    host.click(18, 41).click(5, 41);  // MORE, then the third name of page 2
    std::string database;
    call([&] { database = dbase::choose_database(); });
    EXPECT_EQ(database, "N17.DBF");

    DbaseTest idx;
    write_dbase_screens(idx.folder);
    for (const char* n : {"A.NDX", "B.NDX"}) idx.folder.write(n, "");
    // A is on row 4, B on 5 and NONE on 6. The columns differ on purpose of the check: 20, 30 and
    // 25 all fall on the line.
    idx.host.click(5, 20).click(4, 30).click(6, 25);  // B, A, NONE
    std::string indexes;
    idx.call([&] { indexes = dbase::choose_indexes(); });
    EXPECT_EQ(indexes, "B.NDX A.NDX ");

    std::vector<dbase::DbfField> fifteen;
    for (int i = 1; i <= 15; ++i) fifteen.push_back({"F" + std::to_string(i), "C", std::to_string(i), "0"});
    // Row 4 of page 1 is F2, row 17 NONE and row 18 MORE. After MORE, row 3 is F15 and row 4 is
    // NONE, which gives no field.
    for (const auto& [clicks, want] : std::vector<std::pair<std::vector<int>, std::optional<std::string>>>{
             {{4}, "F2 2"}, {{18, 3}, "F15 15"}, {{17}, std::nullopt}, {{18, 4}, std::nullopt}}) {
        DbaseTest f;
        write_dbase_screens(f.folder);
        for (const int row : clicks) f.host.click(row, 41);  // on the type of the line
        std::optional<dbase::ChosenField> got;
        const pc::Outcome out = f.call([&] { got = dbase::choose_field(fifteen); });
        EXPECT_FALSE(out.input_ran_out) << clicks.size() << " clicks, the last on row " << clicks.back();
        std::optional<std::string> seen;
        if (got) seen = got->name + " " + std::to_string(got->length);
        EXPECT_EQ(seen, want) << clicks.size() << " clicks, the last on row " << clicks.back();
    }
}

TEST_F(Choice, AFieldLineShowsNameTypeLengthAndDecimals) {
    const dbase::FieldTable table = {{"AMOUNT", "N", "8", "2"}, {"NAME", "C", "20", "0"}};
    call([&] { dbase::choose_field(table); });  // left open
    // FIELDS: name at 30, type at 41, length at 43, decimals at 47.
    EXPECT_EQ(text(3, 30, 49), "AMOUNT     N 8   2  ");
    EXPECT_EQ(text(4, 30, 49), "NAME       C 20  0  ");
    // The NONE line has a star in each of the columns for type, length and decimals.
    EXPECT_EQ(text(5, 30, 49), "NONE       * *   *  ");
    // Two fields fit on one page, so there is no MORE and the row under NONE stays blank.
    EXPECT_EQ(text(6, 30, 49), std::string(20, ' '));
}

}  // namespace
