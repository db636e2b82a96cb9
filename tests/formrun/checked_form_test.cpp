// formrun with NAME.fields beside the design: every answer checked when Enter ends it.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "answer_cases.h"
#include "common/escaped.h"
#include "common/temp_folder.h"
#include "formrun/formrun.h"
#include "host/scripted_host.h"
#include "pc/machine.h"
#include "pc/run.h"
#include "screenfiles/field_check.h"
#include "screenfiles/fields_file.h"

namespace {

using testsupport::escaped;

struct FormRun {
    std::unique_ptr<host::ScriptedHost> host = std::make_unique<host::ScriptedHost>();
    std::unique_ptr<pc::Machine> machine = std::make_unique<pc::Machine>(*host);
    pc::Outcome outcome;

    // Cells of one row, their characters.
    std::string text(int row, int col, int n) const {
        std::string s;
        for (int c = col; c < col + n; ++c) s += static_cast<char>(machine->video().cell(row, c).ch);
        return s;
    }
    bool row_in(int row, std::uint8_t attribute) const {
        for (int c = 1; c <= 80; ++c)
            if (machine->video().cell(row, c).attr != attribute) return false;
        return true;
    }
};

// stdin: a redirected input; none means the console, typing keys.
FormRun run_form(const std::optional<std::string>& stdin_bytes, std::string_view keys = {}) {
    FormRun r;
    if (stdin_bytes) r.host->set_stdin(*stdin_bytes);
    r.host->type(keys);
    r.outcome = pc::run_program(*r.machine, [] { formrun::formrun({"FORM"}); });
    return r;
}

screenfiles::FieldProps props_of(const testsupport::AnswerCase& c) {
    const screenfiles::FieldRun run{1, 1, c.length, 0x70};
    const auto read = screenfiles::parse_fields(testsupport::fields_text(c), "FORM.fields", {&run, 1});
    return read.file.entries.at(0).props;
}

std::string count_note(std::size_t n) { return std::to_string(n) + " time(s)"; }

std::size_t occurrences(std::string_view text, std::string_view part) {
    std::size_t n = 0;
    for (auto at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

const std::string kMessageColour = "\x1b[1m\x1b[37m\x1b[41m";  // 4Fh
const std::string kHelpColour = "\x1b[0m\x1b[30m\x1b[47m";     // 70h

// Every case of the table, a form of one field at row 1, column 1: accepted, its value
// is NAME.dat's line; refused, row 25 names why and the field is asked again.
TEST(CheckedForm, TheTableOfAnswers) {
    for (const auto& c : testsupport::answer_cases()) {
        testsupport::TempFolder folder;
        folder.write("FORM.scr", "\x1b[1;1f\x1b[0;30;47m" + std::string(static_cast<std::size_t>(c.length), '@') + "\r\n");
        folder.write("FORM.dfd", "1 1 " + std::to_string(c.length) + " 112 \x1b[0;30;47m\r\n");
        folder.write("FORM.fields", testsupport::fields_text(c));
        const std::string typed = screenfiles::cp437_text(c.typed);
        const bool fits = typed.size() <= static_cast<std::size_t>(c.length);

        if (c.dat) {
            const std::string dat = screenfiles::cp437_text(*c.dat) + "\r\n";
            const FormRun redirected = run_form(typed + "\n");
            EXPECT_EQ(redirected.outcome.status, 0) << c.label;
            EXPECT_EQ(escaped(folder.read("FORM.dat")), escaped(dat)) << "redirected: " << c.label;
            // At the console a field takes no more keys than it has cells.
            if (!fits) continue;
            const FormRun typed_in = run_form(std::nullopt, typed + "\r");
            EXPECT_EQ(typed_in.outcome.status, 0) << c.label;
            EXPECT_FALSE(typed_in.outcome.input_ran_out) << c.label;
            EXPECT_EQ(escaped(folder.read("FORM.dat")), escaped(dat)) << "typed: " << c.label;
            continue;
        }

        const std::string message = screenfiles::cp437_text(*c.refused);
        const std::string row25 = message + std::string(80 - message.size(), ' ');
        // Redirected, each line is the next try: refused twice, then the input ends.
        const FormRun redirected = run_form(typed + "\n" + typed + "\n");
        EXPECT_EQ(redirected.outcome.status, 0) << c.label;
        EXPECT_EQ(folder.read("FORM.dat"), "") << c.label;
        EXPECT_EQ(count_note(occurrences(redirected.host->transcript, "\x1b[25;1H" + kMessageColour + row25)),
                  count_note(2))
            << c.label << "\n" << escaped(redirected.host->transcript);
        EXPECT_EQ(redirected.text(25, 1, 80), row25) << c.label;
        EXPECT_TRUE(redirected.row_in(25, 0x4F)) << c.label;
        if (!fits) continue;
        // At the console: the message on row 25, the field emptied, the cursor back at
        // its start, waiting for the next try.
        const FormRun typed_in = run_form(std::nullopt, typed + "\r");
        EXPECT_TRUE(typed_in.outcome.input_ran_out) << "asked again: " << c.label;
        EXPECT_EQ(typed_in.text(25, 1, 80), row25) << c.label;
        EXPECT_TRUE(typed_in.row_in(25, 0x4F)) << c.label;
        EXPECT_EQ(typed_in.text(1, 1, c.length), screenfiles::empty_field(props_of(c), c.length)) << c.label;
        EXPECT_EQ(typed_in.machine->video().cursor_row, 1) << c.label;
        EXPECT_EQ(typed_in.machine->video().cursor_col, 1) << c.label;
    }
}

// A card with a field of each kind, as the painter writes it.
const std::string kCardScr =
    "\x1b[2J\x1b[1;1f\x1b[0;37;40mPhone: \x1b[0;30;47m@@@@@@@@@@@@@@\r\n"
    "\x1b[2;1f\x1b[0;37;40mBorn:  \x1b[0;30;47m@@@@@@@@@@\r\n"
    "\x1b[3;1f\x1b[0;37;40mPIN:   \x1b[0;30;47m@@@@\r\n"
    "\x1b[4;1f\x1b[0;37;40mActive: \x1b[0;30;47m@\r\n"
    "\x1b[5;1f\x1b[0;37;40mTerms: \x1b[0;30;47m@@@@@@@@\r\n";
const std::string kCardDfd =
    "1 8 14 112 \x1b[0;30;47m\r\n"
    "2 8 10 112 \x1b[0;30;47m\r\n"
    "3 8 4 112 \x1b[0;30;47m\r\n"
    "4 9 1 112 \x1b[0;30;47m\r\n"
    "5 8 8 112 \x1b[0;30;47m\r\n";
const std::string kCardFields = R"({"fields": [
  {"row": 1, "column": 8, "length": 14, "name": "phone", "picture": "(999) 999-9999", "help": "Area code first"},
  {"row": 2, "column": 8, "length": 10, "name": "born", "kind": "date", "picture": "DD/MM/YYYY", "required": true},
  {"row": 3, "column": 8, "length": 4, "name": "pin", "picture": "9999", "hidden": true, "help": "Four digits, not shown"},
  {"row": 4, "column": 9, "length": 1, "name": "active", "kind": "yesno", "picture": "X"},
  {"row": 5, "column": 8, "length": 8, "name": "terms", "kind": "choice", "choices": ["CASH", "30 DAYS", "60 DAYS"]}
]}
)";
const std::string kField = "\x1b[0m\x1b[30m\x1b[47m";  // 70h, the card's fields

std::string padded(std::string text) {
    text.resize(80, ' ');
    return text;
}

class Card : public ::testing::Test {
protected:
    void SetUp() override {
        folder.write("FORM.scr", kCardScr);
        folder.write("FORM.dfd", kCardDfd);
        folder.write("FORM.fields", kCardFields);
        folder.write("FORM.dat", "earlier answers\r\n");
    }
    testsupport::TempFolder folder;
};

TEST_F(Card, RightAnswersShownAsTheirValues) {
    const FormRun r = run_form("5551234567\n25122026\n1234\ny\n60\n");
    EXPECT_EQ(r.outcome.status, 0);
    EXPECT_EQ(r.outcome.stderr_text, "");
    EXPECT_EQ(escaped(folder.read("FORM.dat")), escaped("(555) 123-4567\r\n25/12/2026\r\n1234\r\nY\r\n60 DAYS\r\n"));
    // Each field drawn with its picture's literals before any answer.
    const std::string& out = r.host->transcript;
    EXPECT_NE(out.find("\x1b[1;8H" + kField + "(   )    -    "), std::string::npos) << escaped(out);
    EXPECT_NE(out.find("\x1b[2;8H" + kField + "  /  /    "), std::string::npos) << escaped(out);
    // Then each answer as its value: a hidden one as stars, a check box's yes as X.
    EXPECT_EQ(r.text(1, 8, 14), "(555) 123-4567");
    EXPECT_EQ(r.text(2, 8, 10), "25/12/2026");
    EXPECT_EQ(r.text(3, 8, 4), "****");
    EXPECT_EQ(r.text(4, 9, 1), "X");
    EXPECT_EQ(r.text(5, 8, 8), "60 DAYS ");
    EXPECT_EQ(r.machine->video().cell(5, 15).attr, 0x70);
    // The help of a field while the cursor is in it, then blanks; blanks at the end.
    EXPECT_NE(out.find("\x1b[25;1H" + kHelpColour + padded("Area code first") + "\x1b[1;8H" + kField), std::string::npos)
        << escaped(out);
    EXPECT_NE(out.find("(555) 123-4567\x1b[25;1H\x1b[0m\x1b[37m\x1b[40m" + std::string(80, ' ') + "\x1b[2;8H"),
              std::string::npos)
        << escaped(out);
    EXPECT_NE(out.find("\x1b[25;1H" + kHelpColour + padded("Four digits, not shown")), std::string::npos);
    EXPECT_EQ(r.text(25, 1, 80), std::string(80, ' '));
    EXPECT_TRUE(r.row_in(25, 0x07));
    EXPECT_EQ(r.text(1, 1, 7), "Phone: ") << "nothing scrolled";
}

// At the console a refusal's message stays until the next key; then the field's help
// comes back, and the try goes on in the emptied field.
TEST_F(Card, AMessageStaysUntilTheNextKey) {
    const FormRun refused = run_form(std::nullopt, "555x\r");
    ASSERT_TRUE(refused.outcome.input_ran_out);
    EXPECT_EQ(refused.text(25, 1, 80), padded("TEXT AS (999) 999-9999"));
    EXPECT_TRUE(refused.row_in(25, 0x4F));
    EXPECT_EQ(refused.text(1, 8, 14), "(   )    -    ");

    const FormRun next_key = run_form(std::nullopt, "555x\r5");
    ASSERT_TRUE(next_key.outcome.input_ran_out);
    EXPECT_EQ(next_key.text(25, 1, 80), padded("Area code first"));
    EXPECT_TRUE(next_key.row_in(25, 0x70));
    EXPECT_EQ(next_key.text(1, 8, 14), "5   )    -    ") << "the echo at the field's start";
    EXPECT_EQ(next_key.machine->video().cursor_col, 9);
}

TEST_F(Card, AHiddenAnswerEchoesStars) {
    const FormRun half = run_form(std::nullopt, "\r25/12/2026\r1x\b2");
    ASSERT_TRUE(half.outcome.input_ran_out);
    EXPECT_EQ(half.text(3, 8, 4), "**  ");
    EXPECT_EQ(half.text(25, 1, 80), padded("Four digits, not shown"));

    const FormRun done = run_form(std::nullopt, "\r25/12/2026\r12x\r1234\r\r\r");
    EXPECT_EQ(done.outcome.status, 0);
    EXPECT_EQ(done.text(3, 8, 4), "****");
    EXPECT_EQ(escaped(folder.read("FORM.dat")), escaped("\r\n25/12/2026\r\n1234\r\nN\r\nCASH\r\n"));
    // Nothing typed reaches the output: the echo is the console's, the value redrawn
    // as stars.
    EXPECT_EQ(done.host->transcript.find("1234"), std::string::npos);
    EXPECT_EQ(done.host->transcript.find("12x"), std::string::npos);
}

// Redirected: a refused line is followed by the next line as the next try. When the
// input ends, an answer typed before the end is written without a line end if it is
// accepted, and nothing if it is refused (its message left on row 25); the later
// fields take nothing, and the run ends as any run whose input ended.
TEST_F(Card, TheEndOfARedirectedInput) {
    struct Case {
        const char* name;
        std::string input;
        std::string dat;
        std::string row25;
    };
    const Case cases[] = {
        {"every field, with tries again", "555123456789\n5551234567\n\n31/02/2026\n28/02/2026\n12345\n12a\n1\nyes\n\nc\n",
         "(555) 123-4567\r\n28/02/2026\r\n1\r\nN\r\nCASH\r\n", ""},
        {"ends in an accepted answer", "5551234567\n25/12/2026\n12", "(555) 123-4567\r\n25/12/2026\r\n12", ""},
        {"ends in a refused answer", "5551234567\n31/02/2026", "(555) 123-4567\r\n", "DATE AS DD/MM/YYYY"},
        {"ends after a refused line", "5551234567\n\n", "(555) 123-4567\r\n", "AN ANSWER IS NEEDED"},
        {"ends at a field", "5551234567\n", "(555) 123-4567\r\n", ""},
        {"a yes without its line end", "\n01/01/2000\n\ny", "\r\n01/01/2000\r\n\r\nY", ""},
        {"no input", "", "", ""},
    };
    for (const Case& c : cases) {
        const FormRun r = run_form(c.input);
        EXPECT_EQ(r.outcome.status, 0) << c.name;
        EXPECT_EQ(escaped(folder.read("FORM.dat")), escaped(c.dat)) << c.name;
        EXPECT_EQ(r.text(25, 1, 80), padded(c.row25)) << c.name;
        EXPECT_TRUE(r.host->transcript.ends_with("\x1b[1;1H\x1b[0m\x1b[37m\x1b[40m")) << c.name << ": colours restored";
    }
}

TEST_F(Card, CtrlCAndCtrlZAtTheConsole) {
    const FormRun broken = run_form(std::nullopt, "5551234567\r25/1\x03");
    EXPECT_EQ(broken.outcome.status, 130);
    EXPECT_EQ(folder.read("FORM.dat"), "(555) 123-4567\r\n");

    // Ctrl-Z ends the input: a refused answer before it is not written.
    const FormRun ended = run_form(std::nullopt, "5551234567\r25/1\x1a");
    EXPECT_EQ(ended.outcome.status, 0);
    EXPECT_FALSE(ended.outcome.input_ran_out);
    EXPECT_EQ(folder.read("FORM.dat"), "(555) 123-4567\r\n");
    EXPECT_EQ(ended.text(25, 1, 80), padded("DATE AS DD/MM/YYYY"));
}

// A form that should be checked never runs unchecked: a NAME.fields with a problem ends
// the run before any field is drawn, the earlier answers kept.
TEST_F(Card, ADamagedFieldsFileIsFatal) {
    struct Case {
        std::string fields;
        std::string stderr_text;
    };
    const Case cases[] = {
        {"{\"fields\": [\n{\"row\": 1,\n oops}]}", "\nABORT:- \nFORM.fields LINE 3: NOT JSON \n"},
        {R"({"fields": [{"row": 1, "column": 9, "length": 14}]})",
         "\nABORT:- \nFORM.fields ENTRY 1 (ROW 1 COL 9 LEN 14): NO SUCH FIELD ON THE DESIGN \n"},
        {R"({"fields": [{"row": 1, "column": 8, "length": 14, "kind": "number", "min": 5, "max": 1}, {"row": 7}]})",
         "\nABORT:- \nFORM.fields ENTRY 1 (ROW 1 COL 8 LEN 14): MIN ABOVE MAX \n"},
    };
    for (const Case& c : cases) {
        folder.write("FORM.fields", c.fields);
        const FormRun r = run_form("5551234567\n");
        EXPECT_EQ(r.outcome.status, 255) << c.fields;
        EXPECT_EQ(r.outcome.stderr_text, c.stderr_text) << c.fields;
        EXPECT_EQ(folder.read("FORM.dat"), "earlier answers\r\n") << c.fields;
        EXPECT_EQ(r.host->transcript.find("\x1b[1;8H"), std::string::npos) << "no field drawn: " << c.fields;
    }
}

// A field that NAME.fields leaves out is a text of at most its cells: a longer line is
// refused, not cut. Row 25 keeps what the screen file put there until the form needs it.
TEST(CheckedForm, AFieldWithoutPropertiesAndTheScreenFilesRow25) {
    testsupport::TempFolder folder;
    folder.write("FORM.scr", "Name: @@@@@  Age: @@\r\n\x1b[25;1fF1 HELP");
    folder.write("FORM.dfd", "1 7 5 112\r\n1 19 2 112\r\n");
    folder.write("FORM.fields", R"({"fields": [{"row": 1, "column": 19, "length": 2, "kind": "number"}]})");
    const FormRun r = run_form("Bartholomew\nBart\n7\n");
    EXPECT_EQ(r.outcome.status, 0);
    EXPECT_EQ(folder.read("FORM.dat"), "Bart\r\n7\r\n");
    EXPECT_NE(r.host->transcript.find(padded("AT MOST 5 CHARACTERS")), std::string::npos);
    EXPECT_EQ(r.text(25, 1, 80), std::string(80, ' ')) << "the message gone once the next field is reached";

    const FormRun quiet = run_form("Bart\n7\n");
    EXPECT_EQ(quiet.text(25, 1, 7), "F1 HELP");
    EXPECT_EQ(quiet.host->transcript.find("\x1b[25;1H"), std::string::npos);
}

}  // namespace
