// The one table of typed answers (tests/fields/answer_cases.json), which formrun is
// held to as well, typed into the Python and C programs on a terminal: each case a
// form of one field at row 1, column 1, named f, the case's characters typed, then
// Enter. An accepted answer is the JSON value of "f"; a refused one shows its message
// on row 25, at one of the keys or at the end. Unnamed, the accepted answers are what
// NAME.dat holds, many fields to a form.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "common/temp_folder.h"
#include "export/c_source.h"
#include "export/form_fields.h"
#include "export/form_program.h"
#include "export/python.h"
#include "export_support.h"
#include "pty_terminal.h"

namespace {

using namespace std::chrono_literals;
using Json = nlohmann::json;
using export_test::Outcome;
using testsupport::TempFolder;

enum class Language { python, c };

Json answer_cases() {
    std::ifstream in(std::string(TP_SOURCE_DIR) + "/tests/fields/answer_cases.json");
    return Json::parse(std::string(std::istreambuf_iterator<char>(in), {}))["cases"];
}

std::string describe(const Json& c) { return c["field"].dump() + " typed " + Json(c["typed"]).dump(); }

// FORM.py or FORM.c for the fields written as FORM.dfd and FORM.fields, made as
// vrmexport makes them, on a blank design; the command that runs it.
std::vector<std::string> build(Language lang) {
    const exporter::FormProgram program =
        exporter::form_program("FORM", export_test::blank_screen(), exporter::read_form_fields("FORM"));
    if (lang == Language::python) {
        std::ofstream("FORM.py") << exporter::to_python(program);
        return {PYTHON3, "FORM.py"};
    }
    std::ofstream("FORM.c") << exporter::to_c_source(program);
    const Outcome made =
        testsupport::run_program({"/bin/sh", "-c", "cc -o FORM FORM.c $(pkg-config --cflags --libs ncursesw)"});
    EXPECT_EQ(made.status, 0) << made.err;
    return {"./FORM"};
}

// Fields at column 1 of rows 1, 2, ..., each as its case gives it, named or not.
void write_form(const TempFolder& folder, const std::vector<Json>& cases, bool named) {
    std::string dfd;
    Json entries = Json::array();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        Json entry = cases[i]["field"];
        entry["row"] = i + 1;
        entry["column"] = 1;
        if (named) entry["name"] = "f";
        entries.push_back(entry);
        dfd += std::to_string(i + 1) + " 1 " + std::to_string(entry["length"].get<int>()) + " 112\r\n";
    }
    folder.write("FORM.dfd", dfd);
    folder.write("FORM.fields", Json{{"fields", entries}}.dump());
}

// What the program sent, each repeat of a character (REP) written out, so that a
// message is found as its text.
std::string text_sent(const std::string& output) {
    std::string out;
    for (std::size_t i = 0; i < output.size(); ++i) {
        std::size_t end = i + 2;
        while (end < output.size() && output[end] >= '0' && output[end] <= '9') ++end;
        if (!out.empty() && output.compare(i, 2, "\x1b[") == 0 && end > i + 2 && end < output.size() && output[end] == 'b') {
            out.append(static_cast<std::size_t>(std::stoi(output.substr(i + 2, end - i - 2))), out.back());
            i = end;
        } else {
            out += output[i];
        }
    }
    return out;
}

struct Ended {
    int status = -1;
    std::string out, err;
};

// The program on a terminal, the keys typed once it has drawn its form; what it sent
// until it ended or, with until, until that text was among it (Esc ends it then).
Ended type_into(const TempFolder& folder, const std::vector<std::string>& command, const std::string& keys,
                const std::string& until, std::string& sent) {
    std::vector<std::string> argv{"/bin/sh", "-c", "\"$@\" >out.txt 2>err.txt; echo $? >status.txt", "sh"};
    argv.insert(argv.end(), command.begin(), command.end());
    tp::PtyTerminal term({argv, {}, folder.path(), 25, 80});
    // Row 25 is drawn in 07h from the first frame on.
    EXPECT_TRUE(term.wait_until([&] { return !term.screen().cell(25, 80).default_bg; }, 10s)) << term.screen().screen_text();
    term.send(keys);
    if (!until.empty()) {
        term.wait_until([&] { return text_sent(term.output()).find(until) != std::string::npos; }, 5s);
        sent = text_sent(term.output());
        term.send("\x1b");
    }
    term.wait_exit(10s);
    sent = text_sent(term.output());
    Ended e;
    e.status = folder.exists("status.txt") ? std::stoi(folder.read("status.txt")) : -1;
    e.out = folder.read("out.txt");
    e.err = folder.read("err.txt");
    return e;
}

void every_case(Language lang) {
    const char* name = lang == Language::python ? "python" : "c";
    for (const Json& c : answer_cases()) {
        TempFolder folder;
        write_form(folder, {c}, true);
        const std::vector<std::string> command = build(lang);
        const std::string typed = c["typed"].get<std::string>();
        const std::string what = std::string(name) + ": " + describe(c);
        std::string sent;
        if (c.contains("refused")) {
            const std::string message = c["refused"].get<std::string>();
            const Ended e = type_into(folder, command, typed + "\r", message, sent);
            EXPECT_NE(sent.find(message), std::string::npos) << what << ": " << message << " never shown";
            EXPECT_TRUE(e.status == 0 || e.status == 1) << what << ": " << e.err;
        } else {
            const Ended e = type_into(folder, command, typed + "\r", "", sent);
            EXPECT_EQ(e.status, 0) << what << ": " << e.err;
            const Json got = Json::parse(e.out, nullptr, false);
            EXPECT_TRUE(got.is_object() && got.size() == 1 && got.contains("f")) << what << ": " << e.out;
            if (got.is_object() && got.contains("f")) {
                EXPECT_EQ(got["f"], c["json"]) << what << ": " << e.out;
            }
        }
    }
}

TEST(AnswerCases, ThePythonProgram) { every_case(Language::python); }
TEST(AnswerCases, TheCProgram) { every_case(Language::c); }

// Without names, the accepted answers in a JSON list, each as NAME.dat holds it, up
// to 24 fields to a form: typed, then Tab to the next; Enter on the last ends it.
TEST(AnswerCases, UnnamedAnswersAsNameDatHoldsThem) {
    std::vector<Json> accepted;
    for (const Json& c : answer_cases())
        if (!c.contains("refused")) accepted.push_back(c);
    for (const Language lang : {Language::python, Language::c}) {
        for (std::size_t from = 0; from < accepted.size(); from += 24) {
            const std::vector<Json> cases(accepted.begin() + static_cast<std::ptrdiff_t>(from),
                                          accepted.begin() + static_cast<std::ptrdiff_t>(std::min(from + 24, accepted.size())));
            TempFolder folder;
            write_form(folder, cases, false);
            const std::vector<std::string> command = build(lang);
            std::string keys;
            for (std::size_t i = 0; i < cases.size(); ++i)
                keys += cases[i]["typed"].get<std::string>() + (i + 1 < cases.size() ? "\t" : "\r");
            std::string sent;
            const Ended e = type_into(folder, command, keys, "", sent);
            EXPECT_EQ(e.status, 0) << e.err;
            const Json got = Json::parse(e.out, nullptr, false);
            ASSERT_TRUE(got.is_array() && got.size() == cases.size()) << e.out;
            for (std::size_t i = 0; i < cases.size(); ++i)
                EXPECT_EQ(got[i], cases[i]["dat"]) << (lang == Language::python ? "python: " : "c: ") << describe(cases[i]);
        }
    }
}

}  // namespace
