/*
 * Helpers that put text together for generated programs: one fills in a template in a single pass,
 * never searching inserted values for keys, and one lists numbers.
 */
#include "export/program_text.h"

namespace exporter {

std::string fill_template(std::string_view text,
                          std::initializer_list<std::pair<std::string_view, std::string>> values) {
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        bool replaced = false;
        for (const auto& [key, value] : values) {
            // The first key that matches wins, so a key that begins another must come after it.
            if (text.substr(i, key.size()) == key) {
                out += value;
                i += key.size();
                replaced = true;
                break;
            }
        }
        if (!replaced) out += text[i++];
    }
    return out;
}

std::string number_list(const std::array<int, 16>& numbers) {
    std::string out;
    for (const int n : numbers) {
        if (!out.empty()) out += ", ";
        out += std::to_string(n);
    }
    return out;
}

}  // namespace exporter
