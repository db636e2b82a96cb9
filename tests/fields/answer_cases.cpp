/*
 * Loads the JSON table into AnswerCase values and wraps a case's entry as fields-file text; an
 * unreadable or malformed table throws instead of giving a shorter list.
 */
#include "answer_cases.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace testsupport {

std::vector<AnswerCase> answer_cases() {
    std::ifstream in(TP_ANSWER_CASES);
    if (!in) throw std::runtime_error("cannot read " TP_ANSWER_CASES);
    const auto table = nlohmann::ordered_json::parse(in);
    std::vector<AnswerCase> cases;
    for (const auto& c : table.at("cases")) {
        AnswerCase a;
        a.label = c.dump();
        // Row and column come first in the dumped entry, and a key of the same name in the case's
        // field replaces the 1.
        nlohmann::ordered_json entry = {{"row", 1}, {"column", 1}};
        for (const auto& [key, value] : c.at("field").items()) entry[key] = value;
        a.entry = entry.dump();
        a.length = c.at("field").at("length").get<int>();
        a.typed = c.at("typed").get<std::string>();
        if (c.contains("dat")) a.dat = c.at("dat").get<std::string>();
        if (c.contains("refused")) a.refused = c.at("refused").get<std::string>();
        // Exactly one of the two must be present, so a case with both throws as well.
        if (a.dat.has_value() == a.refused.has_value()) throw std::runtime_error("neither dat nor refused: " + a.label);
        cases.push_back(std::move(a));
    }
    return cases;
}

std::string fields_text(const AnswerCase& c) { return "{\"fields\": [" + c.entry + "]}\n"; }

}  // namespace testsupport
