// NAME.fields read against a design's fields, written back, and the messages a field's
// rules give.
#include <gtest/gtest.h>

#include "screenfiles/fields_file.h"

namespace {

using screenfiles::FieldKind;
using screenfiles::FieldRun;

// The fields of the example in the README.
const std::vector<FieldRun> kDesign = {{6, 26, 6, 0x70},  {6, 51, 10, 0x70}, {8, 26, 30, 0x70},
                                       {10, 60, 1, 0x70}, {11, 26, 8, 0x70}, {12, 26, 4, 0x70}};

// The text stands exactly as encode_fields lays it out, one entry to a line with a two-space
// indent and a line end after the last brace, because the test below compares the bytes. Each row,
// column and length matches one run of kDesign, in the same order; an entry that matches no run
// would be refused.
constexpr std::string_view kExample = R"({"fields": [
  {"row": 6, "column": 26, "length": 6, "name": "custno", "kind": "number", "min": 1, "max": 999999},
  {"row": 6, "column": 51, "length": 10, "name": "since", "kind": "date", "picture": "DD/MM/YYYY"},
  {"row": 8, "column": 26, "length": 30, "name": "name", "required": true, "help": "The customer's name as it is written on the letters"},
  {"row": 10, "column": 60, "length": 1, "name": "active", "kind": "yesno"},
  {"row": 11, "column": 26, "length": 8, "name": "terms", "kind": "choice", "choices": ["CASH", "30 DAYS", "60 DAYS"]},
  {"row": 12, "column": 26, "length": 4, "name": "pin", "picture": "9999", "hidden": true}
]}
)";

TEST(FieldsFile, ExampleReadsWhole) {
    const auto read = screenfiles::parse_fields(kExample, "F.fields", kDesign);
    ASSERT_TRUE(read.problems.empty()) << read.problems.front();
    // Fatal, since the checks below index entries 0, 4 and 5 directly and would read past the end
    // of a shorter list.
    ASSERT_EQ(read.file.entries.size(), 6u);
    const auto& custno = read.file.entries[0].props;
    EXPECT_EQ(custno.name, "custno");
    EXPECT_EQ(custno.kind, FieldKind::number);
    // A bound is optional, and an empty one never equals a number, so this also proves that min
    // was set.
    EXPECT_EQ(custno.min, 1.0);
    EXPECT_EQ(custno.max, 999999.0);
    EXPECT_EQ(read.file.entries[4].props.choices, (std::vector<std::string>{"CASH", "30 DAYS", "60 DAYS"}));
    EXPECT_TRUE(read.file.entries[5].props.hidden);
    // The painter's own writing gives the same bytes back.
    EXPECT_EQ(screenfiles::encode_fields(read.file), kExample);
}

TEST(FieldsFile, UnknownKeysAndOrderKept) {
    // Entries in another order, keys of another tool in an entry and beside the list.
    constexpr std::string_view text =
        R"({"version": 2, "fields": [{"row": 8, "column": 26, "length": 30, "x-db": {"type": "C", "n": [1, 2]}},)"
        R"( {"row": 6, "column": 26, "length": 6, "name": "a\"b\u00e9", "kind": "text"}], "x-tool": "k\u00e4se"})";
    // The second entry's name decodes to a"bé, which breaks the name rule, so one call shows both
    // a refused entry and a good one beside it.
    const auto read = screenfiles::parse_fields(text, "F.fields", kDesign);
    ASSERT_EQ(read.problems.size(), 1u);  // the name is no database name
    EXPECT_NE(read.problems[0].find("F.fields ENTRY 2 (ROW 6 COL 26 LEN 6): BAD NAME"), std::string::npos)
        << read.problems[0];
    // A bad name costs the whole entry, not just its name, while the entry before it is still
    // taken.
    ASSERT_EQ(read.file.entries.size(), 1u);
    // The value of an unknown key is held as JSON text with the spaces between its parts dropped:
    // {"type": "C", "n": [1, 2]} is kept as {"type":"C","n":[1,2]}.
    EXPECT_EQ(read.file.entries[0].props.unknown,
              (std::vector<screenfiles::UnknownKey>{{"x-db", R"({"type":"C","n":[1,2]})"}}));
    const std::string again = screenfiles::encode_fields(read.file);
    EXPECT_EQ(again, "{\"fields\": [\n  {\"row\": 8, \"column\": 26, \"length\": 30, \"x-db\": "
                     "{\"type\":\"C\",\"n\":[1,2]}}\n],\n \"version\": 2,\n \"x-tool\": \"k\xC3\xA4se\"}\n");
    // The bytes differ from the first text, but reading them again must give an equal file, so
    // moving the keys loses nothing that was taken.
    EXPECT_EQ(screenfiles::parse_fields(again, "F.fields", kDesign).file, read.file);
}

TEST(FieldsFile, ProblemsNamedWithWhereAndWhat) {
    struct Case {
        std::string text;
        std::string problem;  // the one problem, whole
        // It is 1 where the problem lies in a second entry that clashes with a good first one, by
        // name or by place; the first entry then stays.
        std::size_t entries_taken;
    };
    // Wraps entries in the outer object. The argument may hold several entries parted by commas,
    // which the cases about two entries use.
    const auto one = [](std::string entry) { return R"({"fields": [)" + entry + "]}"; };
    // Each text breaks one rule only, as the whole list of problems is compared. Some sit just
    // past a limit: a234567890x has 11 characters where 10 are allowed, and the picture 99999
    // needs 5 cells in a field of 4. The pairs ab and AB, CASH and cash show that names and
    // choices clash without regard to case.
    const Case cases[] = {
        {"{\"fields\": [\n{\"row\": 6,\n oops}]}", "F.fields LINE 3: NOT JSON", 0},
        {"[]", "F.fields: NO LIST \"fields\" IN AN OBJECT", 0},
        {std::string(40, '[') + std::string(40, ']'), "F.fields: NESTED DEEPER THAN 32, NOT READ", 0},
        {one(R"({"row": 6, "column": 27, "length": 6})"), "F.fields ENTRY 1 (ROW 6 COL 27 LEN 6): NO SUCH FIELD ON THE DESIGN", 0},
        {one(R"({"row": "6", "column": 26, "length": 6})"), "F.fields ENTRY 1 (ROW ? COL 26 LEN 6): row, column AND length MUST BE WHOLE NUMBERS", 0},
        {one(R"({"row": 6, "column": 26, "length": 6, "kind": "number", "min": 10, "max": 9})"),
         "F.fields ENTRY 1 (ROW 6 COL 26 LEN 6): MIN ABOVE MAX", 0},
        {one(R"({"row": 6, "column": 26, "length": 6, "kind": "number", "min": 1.5})"),
         "F.fields ENTRY 1 (ROW 6 COL 26 LEN 6): MIN 1.5 IS NOT WHOLE (NO DECIMALS)", 0},
        {one(R"({"row": 6, "column": 26, "length": 6, "kind": "number", "decimals": 5})"),
         "F.fields ENTRY 1 (ROW 6 COL 26 LEN 6): DECIMALS FROM 0 TO 4 IN THIS FIELD", 0},
        {one(R"({"row": 6, "column": 26, "length": 6, "kind": "number", "picture": "999"})"),
         "F.fields ENTRY 1 (ROW 6 COL 26 LEN 6): NO PICTURE FOR A number", 0},
        {one(R"({"row": 12, "column": 26, "length": 4, "picture": "99999"})"),
         "F.fields ENTRY 1 (ROW 12 COL 26 LEN 4): PICTURE LONGER THAN THE FIELD", 0},
        {one(R"({"row": 12, "column": 26, "length": 4, "picture": "--"})"),
         "F.fields ENTRY 1 (ROW 12 COL 26 LEN 4): BAD PICTURE \"--\"", 0},
        {one(R"({"row": 6, "column": 51, "length": 10, "kind": "date", "picture": "DD/MM/YY"})"),
         "F.fields ENTRY 1 (ROW 6 COL 51 LEN 10): BAD DATE PICTURE \"DD/MM/YY\", NOT LIKE DD/MM/YYYY", 0},
        {one(R"({"row": 6, "column": 26, "length": 6, "kind": "date"})"),
         "F.fields ENTRY 1 (ROW 6 COL 26 LEN 6): A DATE NEEDS 10 CELLS, OR A SHORTER PICTURE", 0},
        {one(R"({"row": 6, "column": 26, "length": 6, "kind": "choice", "choices": ["CASH", "cash"]})"),
         "F.fields ENTRY 1 (ROW 6 COL 26 LEN 6): CHOICE \"cash\" TWICE", 0},
        {one(R"({"row": 12, "column": 26, "length": 4, "kind": "choice", "choices": ["CASH", "30 DAYS"]})"),
         "F.fields ENTRY 1 (ROW 12 COL 26 LEN 4): CHOICE \"30 DAYS\" LONGER THAN THE FIELD", 0},
        {one(R"({"row": 6, "column": 26, "length": 6, "kind": "choice"})"),
         "F.fields ENTRY 1 (ROW 6 COL 26 LEN 6): A CHOICE NEEDS CHOICES", 0},
        {one(R"({"row": 6, "column": 26, "length": 6, "kind": "list"})"),
         "F.fields ENTRY 1 (ROW 6 COL 26 LEN 6): UNKNOWN KIND \"list\" (text, number, date, yesno, choice)", 0},
        {one(R"({"row": 6, "column": 26, "length": 6, "required": "yes"})"),
         "F.fields ENTRY 1 (ROW 6 COL 26 LEN 6): required MUST BE true OR false", 0},
        {one(R"({"row": 6, "column": 26, "length": 6, "help": "two\nlines"})"),
         "F.fields ENTRY 1 (ROW 6 COL 26 LEN 6): THE HELP HOLDS A CONTROL CHARACTER", 0},
        {one(R"({"row": 6, "column": 26, "length": 6, "name": "ab"}, {"row": 8, "column": 26, "length": 30, "name": "AB"})"),
         "F.fields ENTRY 2 (ROW 8 COL 26 LEN 30): NAME \"AB\" IS TAKEN", 1},
        {one(R"({"row": 6, "column": 26, "length": 6}, {"row": 6, "column": 26, "length": 6})"),
         "F.fields ENTRY 2 (ROW 6 COL 26 LEN 6): A SECOND ENTRY FOR ONE FIELD", 1},
        {one(R"({"row": 6, "column": 26, "length": 6, "name": "a234567890x"})"),
         "F.fields ENTRY 1 (ROW 6 COL 26 LEN 6): BAD NAME \"a234567890x\": A LETTER, THEN LETTERS, DIGITS OR _, AT MOST 10", 0},
    };
    for (const Case& c : cases) {
        const auto read = screenfiles::parse_fields(c.text, "F.fields", kDesign);
        // Comparing the whole list also catches a follow-on message, such as a second complaint
        // about an entry already refused.
        EXPECT_EQ(read.problems, std::vector<std::string>{c.problem}) << c.text;
        EXPECT_EQ(read.file.entries.size(), c.entries_taken) << c.text;
    }
}

TEST(FieldsFile, RuleMessages) {
    using screenfiles::FieldProps;
    // An empty optional leaves that side open, which is not the same as a bound of 0: number(0,
    // 2.25, 2) must still say FROM 0.
    const auto number = [](std::optional<double> min, std::optional<double> max, int decimals) {
        FieldProps p;
        p.kind = FieldKind::number;
        p.min = min;
        p.max = max;
        p.decimals = decimals;
        return p;
    };
    FieldProps date;
    date.kind = FieldKind::date;
    FieldProps choice;
    choice.kind = FieldKind::choice;
    choice.choices = {"CASH", "30 DAYS", "60 DAYS"};
    FieldProps long_choice = choice;
    // Twelve equal choices would be refused by parse_fields, but rule_message gets the properties
    // directly. The full text would take 8 + 12 * 6 + 11 * 2 = 102 characters. The message stops
    // at 80, which is "ONE OF: " and nine times "CHOICE, ", so it ends in a comma and a blank.
    long_choice.choices.assign(12, "CHOICE");
    FieldProps picture;
    picture.picture = "(999) 999-9999";
    // Bounds are written in their shortest plain form: 2.25 keeps both decimals, 0 gets none even
    // where 2 are allowed, and 1e15 is spelled out in 16 digits without an exponent. The length
    // shows up only in the messages for plain text without a picture, where 1 takes the singular.
    const struct {
        FieldProps props;
        int length;
        std::string want;
    } cases[] = {
        {number(1, 999, 0), 6, "NUMBER FROM 1 TO 999"},
        {number(1, std::nullopt, 0), 6, "NUMBER OF AT LEAST 1"},
        {number(std::nullopt, -10, 0), 6, "NUMBER OF AT MOST -10"},
        {number(0, 2.25, 2), 6, "NUMBER FROM 0 TO 2.25, AT MOST 2 DECIMALS"},
        {number(std::nullopt, std::nullopt, 1), 6, "NUMBER, AT MOST 1 DECIMAL"},
        {number(0.1, 1e15, 1), 20, "NUMBER FROM 0.1 TO 1000000000000000, AT MOST 1 DECIMAL"},
        {date, 10, "DATE AS YYYY-MM-DD"},
        {choice, 8, "ONE OF: CASH, 30 DAYS, 60 DAYS"},
        {long_choice, 8, "ONE OF: CHOICE, CHOICE, CHOICE, CHOICE, CHOICE, CHOICE, CHOICE, CHOICE, CHOICE, "},  // 80
        {picture, 14, "TEXT AS (999) 999-9999"},
        {FieldProps{}, 1, "AT MOST 1 CHARACTER"},
        {FieldProps{}, 30, "AT MOST 30 CHARACTERS"},
    };
    for (const auto& c : cases) EXPECT_EQ(screenfiles::rule_message(c.props, c.length), c.want);
}

}  // namespace
