// Typed answers checked against a field's properties: the table every form is tested
// with, then what only the PC's side has (code page 437, the field as it is drawn).
#include "screenfiles/field_check.h"

#include <gtest/gtest.h>

#include "answer_cases.h"
#include "screenfiles/fields_file.h"

namespace {

using screenfiles::Accepted;
using screenfiles::FieldKind;
using screenfiles::FieldProps;
using screenfiles::Refused;

// The properties as NAME.fields gives them for a field at row 1, column 1.
FieldProps props_of(const std::string& entry, int length) {
    const screenfiles::FieldRun run{1, 1, length, 0x70};
    const auto read = screenfiles::parse_fields("{\"fields\": [" + entry + "]}", "F.fields", {&run, 1});
    EXPECT_TRUE(read.problems.empty()) << entry << ": " << read.problems.front();
    return read.file.entries.empty() ? FieldProps{} : read.file.entries.front().props;
}

std::string result_text(const screenfiles::AnswerCheck& r) {
    if (const auto* a = std::get_if<Accepted>(&r)) return "accepted \"" + a->value + "\"";
    return "refused \"" + std::get<Refused>(r).message + "\"";
}

std::string expected_text(const testsupport::AnswerCase& c) {
    using screenfiles::cp437_text;
    return c.dat ? "accepted \"" + cp437_text(*c.dat) + "\"" : "refused \"" + cp437_text(*c.refused) + "\"";
}

TEST(FieldCheck, TheTableOfAnswers) {
    const auto cases = testsupport::answer_cases();
    ASSERT_FALSE(cases.empty());
    for (const auto& c : cases) {
        const FieldProps props = props_of(c.entry, c.length);
        const auto r = screenfiles::check_answer(props, c.length, screenfiles::cp437_text(c.typed));
        EXPECT_EQ(result_text(r), expected_text(c)) << c.label;
    }
}

struct Case {
    const char* entry;  // the keys after row, column and length
    int length;
    std::string typed;  // code page 437
    std::string result;
};

// An entry at row 1, column 1 with the keys given.
std::string entry_of(std::string_view keys, int length) {
    return R"({"row": 1, "column": 1, "length": )" + std::to_string(length) + (keys.empty() ? "" : ", ") +
           std::string(keys) + "}";
}

void check_all(std::span<const Case> cases) {
    for (const Case& c : cases) {
        const std::string entry = entry_of(c.entry, c.length);
        const auto r = screenfiles::check_answer(props_of(entry, c.length), c.length, c.typed);
        EXPECT_EQ(result_text(r), c.result) << entry << " typed \"" << c.typed << "\"";
    }
}

// formrun reads a whole line: blanks around a number are dropped there, and the value
// may come out one character longer than what was typed.
TEST(FieldCheck, NumbersAsALineGivesThem) {
    const Case cases[] = {
        {R"("kind": "number")", 4, "  42  ", "accepted \"42\""},
        {R"("kind": "number")", 4, "     ", "accepted \"\""},
        {R"("kind": "number", "required": true)", 4, "   ", "refused \"AN ANSWER IS NEEDED\""},
        {R"("kind": "number")", 4, "12345", "refused \"NUMBER\""},
        {R"("kind": "number")", 4, "4 2", "refused \"NUMBER\""},
        {R"("kind": "number")", 4, "1e3", "refused \"NUMBER\""},
        {R"("kind": "number")", 4, "0x1F", "refused \"NUMBER\""},
        {R"("kind": "number")", 4, "+", "refused \"NUMBER\""},
        {R"("kind": "number")", 4, "0007", "accepted \"7\""},
        {R"("kind": "number")", 4, "0000", "accepted \"0\""},
        {R"("kind": "number", "decimals": 2)", 6, ".", "refused \"NUMBER, AT MOST 2 DECIMALS\""},
        {R"("kind": "number", "decimals": 2)", 6, "-0.00", "accepted \"0.00\""},
        {R"("kind": "number", "decimals": 2)", 6, "007.50", "accepted \"7.50\""},
        {R"("kind": "number", "decimals": 1)", 3, "-.5", "accepted \"-0.5\""},
        {R"("kind": "number", "decimals": 2, "min": -1.5, "max": 2.25)", 6, "-1.50", "accepted \"-1.50\""},
        {R"("kind": "number", "decimals": 2, "min": -1.5, "max": 2.25)", 6, "2.26", "refused \"NUMBER FROM -1.5 TO 2.25, AT MOST 2 DECIMALS\""},
        {R"("kind": "number", "min": 0)", 6, "0", "accepted \"0\""},
        {R"("kind": "number", "min": 0)", 6, "-0", "accepted \"0\""},
        {R"("kind": "number", "max": 0)", 6, "-1", "accepted \"-1\""},
    };
    check_all(cases);
}

TEST(FieldCheck, DatesOfTheGregorianCalendar) {
    const Case cases[] = {
        {R"("kind": "date")", 10, "1900-02-29", "refused \"DATE AS YYYY-MM-DD\""},
        {R"("kind": "date")", 10, "2000-02-29", "accepted \"2000-02-29\""},
        {R"("kind": "date")", 10, "0001-01-01", "accepted \"0001-01-01\""},
        {R"("kind": "date")", 10, "9999-12-31", "accepted \"9999-12-31\""},
        {R"("kind": "date")", 10, "2026-13-01", "refused \"DATE AS YYYY-MM-DD\""},
        {R"("kind": "date")", 10, "2026-00-10", "refused \"DATE AS YYYY-MM-DD\""},
        {R"("kind": "date")", 10, "2026-1-5", "refused \"DATE AS YYYY-MM-DD\""},
        {R"("kind": "date")", 10, "2026-01-011", "refused \"DATE AS YYYY-MM-DD\""},
        {R"("kind": "date")", 10, "-", "refused \"DATE AS YYYY-MM-DD\""},
        {R"("kind": "date", "picture": "YYYYMMDD")", 8, "20240229", "accepted \"20240229\""},
        {R"j("kind": "date", "picture": "(DD) MM YYYY")j", 12, "(01) 02 2003", "accepted \"(01) 02 2003\""},
        {R"j("kind": "date", "picture": "(DD) MM YYYY")j", 12, "01022003", "accepted \"(01) 02 2003\""},
    };
    check_all(cases);
}

TEST(FieldCheck, PicturesPlaceWhatIsTyped) {
    const Case cases[] = {
        // The value ends at the last input position filled, literals after it left off.
        {R"("picture": "99-99")", 5, "12-", "accepted \"12\""},
        {R"("picture": "99-99")", 5, "12", "accepted \"12\""},
        // Only literals typed: no input position filled, an empty value.
        {R"j("picture": "(999)")j", 5, "(", "accepted \"\""},
        {R"j("picture": "(999)", "required": true)j", 5, "(", "refused \"AN ANSWER IS NEEDED\""},
        // A literal typed where an input position stands is no digit.
        {R"("picture": "999-999")", 7, "12-345", "refused \"TEXT AS 999-999\""},
        {R"("picture": "!!!")", 3, "a\x82z", "accepted \"A\x82Z\""},
        {R"("picture": "AAA")", 3, "a\x82z", "refused \"TEXT AS AAA\""},
        // A picture shorter than its field: the rest of the field takes nothing.
        {R"("picture": "99")", 6, "123", "refused \"TEXT AS 99\""},
        // A literal the PC lacks is its nearest glyph, and a letter it becomes is no
        // input position: U+0100 is an A there.
        {R"("picture": "\u01009")", 2, "5", "accepted \"A5\""},
        {R"("picture": "\u01009")", 2, "A5", "accepted \"A5\""},
        {R"("picture": "\u01009")", 2, "B5", "refused \"TEXT AS A9\""},
        // A literal the console would act on (the arrow 1Bh is ESC) is its stand-in.
        {R"("picture": "9\u21909")", 3, "1<2", "accepted \"1<2\""},
    };
    check_all(cases);
}

TEST(FieldCheck, ChoicesAndYesNo) {
    const Case cases[] = {
        {R"("kind": "choice", "choices": ["Caf\u00e9", "Th\u00e9"])", 4, "TH", "accepted \"Th\x82\""},
        {R"("kind": "choice", "choices": ["Caf\u00e9", "Th\u00e9"])", 4, "caf\x82", "accepted \"Caf\x82\""},
        // Without regard to the case of A-Z: the accented letters have cases of their own.
        {R"("kind": "choice", "choices": ["Caf\u00e9", "Th\u00e9"])", 4, "CAF\x90", "refused \"ONE OF: Caf\x82, Th\x82\""},
        // The first choice that begins with the typed text.
        {R"("kind": "choice", "choices": ["NORTH", "NONE"])", 5, "no", "accepted \"NORTH\""},
        {R"("kind": "choice", "choices": ["NORTH", "NONE"])", 5, "non", "accepted \"NONE\""},
        {R"("kind": "choice", "choices": ["NORTH", "NONE"])", 5, " no", "refused \"ONE OF: NORTH, NONE\""},
        {R"("kind": "yesno", "picture": "X")", 1, "n", "accepted \"N\""},
        {R"("kind": "yesno", "picture": "X")", 1, " ", "refused \"Y OR N\""},
        {R"("kind": "yesno", "required": true)", 1, "", "accepted \"N\""},
    };
    check_all(cases);
}

TEST(FieldCheck, TheFieldAsDrawnAndAValueAsShown) {
    struct Bar {
        const char* entry;
        int length;
        std::string bar;
    };
    const Bar bars[] = {
        {R"j("picture": "(999) 999-9999")j", 14, "(   )    -    "},
        {R"("picture": "!!-99")", 8, "  -     "},
        {R"("kind": "date")", 10, "    -  -  "},
        {R"("kind": "date", "picture": "DD.MM.YYYY")", 12, "  .  .      "},
        {R"("picture": "99\u00b799")", 5, "  \xFA  "},
        {R"("kind": "number")", 4, "    "},
        {R"("kind": "yesno", "picture": "X")", 1, " "},
        {R"("kind": "choice", "choices": ["A-B"])", 3, "   "},
        {"", 3, "   "},
    };
    for (const Bar& b : bars) {
        const std::string entry = entry_of(b.entry, b.length);
        EXPECT_EQ(screenfiles::empty_field(props_of(entry, b.length), b.length), b.bar) << entry;
    }

    FieldProps box;
    box.kind = FieldKind::yesno;
    box.picture = "X";
    EXPECT_EQ(screenfiles::shown_value(box, "Y"), "X");
    EXPECT_EQ(screenfiles::shown_value(box, "N"), " ");
    box.picture.clear();
    EXPECT_EQ(screenfiles::shown_value(box, "N"), "N");
    FieldProps pin;
    pin.picture = "99-99";
    pin.hidden = true;
    EXPECT_EQ(screenfiles::shown_value(pin, "12-34"), "*****");
}

TEST(FieldCheck, Utf8AsThePcShowsIt) {
    EXPECT_EQ(screenfiles::cp437_text("Caf\u00e9"), "Caf\x82");
    EXPECT_EQ(screenfiles::cp437_text("Cafe\u0301"), "Caf\x82") << "the accent joins its letter";
    EXPECT_EQ(screenfiles::cp437_text("\u0301a\u200db"), "ab") << "what takes no cell is left out";
    EXPECT_EQ(screenfiles::cp437_text("\u201cso\u201d \u2014 \u2190\u2192\u2022"), "\"so\" - <>\xF9");
    EXPECT_EQ(screenfiles::cp437_text("\xff"), "?");
}

}  // namespace
