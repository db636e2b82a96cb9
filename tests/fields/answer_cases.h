// The table of typed answers (answer_cases.json) that every form is tested with: each
// case a form of one field at row 1, column 1.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace testsupport {

struct AnswerCase {
    std::string label;   // the case as the table writes it, for a failure message
    std::string entry;   // the field's entry of NAME.fields, with row, column and length
    int length = 0;
    std::string typed;   // UTF-8, as the table holds it
    std::optional<std::string> dat;      // accepted: the field's line of NAME.dat
    std::optional<std::string> refused;  // refused: what row 25 says
};

std::vector<AnswerCase> answer_cases();

// The NAME.fields of the case's form.
std::string fields_text(const AnswerCase& c);

}  // namespace testsupport
