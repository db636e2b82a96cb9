// WRITE of the field list and NAME.fields beside it: written with the properties the
// painter holds, left alone when it holds them already, removed when no field has any,
// and the properties of fields gone named.
#include <gtest/gtest.h>

#include <optional>

#include "common/escaped.h"
#include "design.h"
#include "screenfiles/design_fields.h"
#include "screenfiles/write_design.h"
#include "session.h"

namespace {

using namespace writetest;
using screenfiles::DesignFields;
using screenfiles::FieldEntry;
using screenfiles::FieldKind;
using testsupport::escaped;

// Two fields: 6 cells at row 2 column 10, 3 cells at row 4 column 1.
screen::Canvas two_fields() { return blank_design({{2, 10, "@@@@@@", 0x1F}, {4, 1, "@@@", 0x07}}); }

FieldEntry custno() {
    FieldEntry e{2, 10, 6, {}};
    e.props.name = "custno";
    e.props.kind = FieldKind::number;
    e.props.min = 1;
    e.props.max = 999999;
    return e;
}

constexpr std::string_view kWritten =
    "{\"fields\": [\n"
    "  {\"row\": 2, \"column\": 10, \"length\": 6, \"name\": \"custno\", \"kind\": \"number\", \"min\": 1, \"max\": 999999},\n"
    "  {\"row\": 4, \"column\": 1, \"length\": 3}\n"
    "]}\n";

// The same properties as a person might write them: other spacing, the field without
// properties left out, the keys in another order.
constexpr std::string_view kByHand =
    "{ \"fields\" : [ { \"name\" : \"custno\", \"row\":2, \"column\":10, \"length\":6,\n"
    "   \"max\": 999999, \"min\": 1, \"kind\": \"number\" } ] }";

struct Written {
    int result = 0;
    std::string message;            // row 25 after the writer, "" for the menu prompt left as it was
    std::optional<std::string> file;  // SRC.fields afterwards
};

Written write(const DesignFields& fields, std::optional<std::string_view> before) {
    Session s(false);
    if (before) s.folder.write("SRC.fields", *before);
    s.host.type("  ");  // one key for each message it may hold
    Written w;
    {
        pc::MachineScope scope(s.machine);
        screen::show_message_line("");
        w.result = screenfiles::write_field_list(two_fields(), "SRC", fields);
    }
    w.message = s.message();
    if (s.folder.exists("SRC.fields")) w.file = s.folder.read("SRC.fields");
    EXPECT_EQ(s.folder.read("SRC.dfd"), "2 10 6 31 \x1b[1;37;44m\r\n4 1 3 7 \x1b[0;37;40m\r\n");
    return w;
}

TEST(WriteFieldsFile, WrittenLeftOrRemovedAsTheFieldsHaveProperties) {
    const DesignFields with{{{custno()}, {}}, {}};
    const DesignFields without{};
    struct Case {
        const char* name;
        DesignFields fields;
        std::optional<std::string_view> before;
        std::optional<std::string_view> after;
        std::string message;
    };
    const Case cases[] = {
        {"properties, no file yet: one entry per field", with, std::nullopt, kWritten, ""},
        {"a file of other properties is replaced", with, R"({"fields": []})", kWritten, ""},
        {"a damaged file is replaced", with, "{oops", kWritten, ""},
        {"a file that holds them already is left as it was written", with, kByHand, kByHand, ""},
        {"no properties, no file: none made", without, std::nullopt, std::nullopt, ""},
        {"no properties, a file that gives none: left", without, R"({"fields": [{"row": 4, "column": 1, "length": 3}]})",
         R"({"fields": [{"row": 4, "column": 1, "length": 3}]})", ""},
        {"no properties, a file that gives some: removed", without, kWritten, std::nullopt,
         "NO FIELD HAS PROPERTIES: SRC.fields REMOVED"},
        {"no properties, a file for another design: removed", without, R"({"fields": [{"row": 9, "column": 1, "length": 3}]})",
         std::nullopt, "NO FIELD HAS PROPERTIES: SRC.fields REMOVED"},
    };
    for (const Case& c : cases) {
        const Written w = write(c.fields, c.before);
        EXPECT_EQ(w.result, 0) << c.name;
        EXPECT_EQ(w.message, c.message) << c.name;
        EXPECT_EQ(w.file ? escaped(*w.file) : "(none)", c.after ? escaped(std::string(*c.after)) : "(none)") << c.name;
    }
}

TEST(WriteFieldsFile, PropertiesOfFieldsGoneAreNamedAndLeftOut) {
    DesignFields fields{{{custno()}, {}}, {}};
    FieldEntry since{7, 30, 10, {}};
    since.props.name = "since";
    since.props.kind = FieldKind::date;
    FieldEntry unnamed{9, 5, 2, {}};
    unnamed.props.required = true;
    fields.gone = {since, unnamed};
    const Written w = write(fields, std::nullopt);
    EXPECT_EQ(w.message, "2 FIELDS GONE, THEIR PROPERTIES DROPPED: since, ROW 9 COL 5");
    EXPECT_EQ(w.file.value_or("(none)"), kWritten);

    fields.gone = {since};
    EXPECT_EQ(write(fields, kWritten).message, "1 FIELD GONE, ITS PROPERTIES DROPPED: since");
}

}  // namespace
