/*
 * Builds program text from a template and from lists of items. The template is taken line by line:
 * a line holding a table's key gives way to that table's value, the others are copied with their
 * words filled in. A count for each table is checked after the last line, before the text is
 * returned.
 */
#include "export/program_text.h"

#include <stdexcept>
#include <vector>

namespace exporter {

namespace {

// At each position the first matching key in list order wins. No key may be empty: it would match
// without moving i on.
void fill_words(std::string& out, std::string_view line, Fills words) {
    std::size_t i = 0;
    while (i < line.size()) {
        bool replaced = false;
        for (const auto& [key, value] : words) {
            if (line.substr(i, key.size()) == key) {
                out += value;
                i += key.size();
                replaced = true;
                break;
            }
        }
        if (!replaced) out += line[i++];
    }
}

}  // namespace

std::string fill_template(std::string_view text, Fills tables, Fills words) {
    std::string out;
    std::vector<int> used(tables.size(), 0);
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        // The line feed stays part of the line, so a table's value must bring its own.
        const std::string_view line = text.substr(0, end == std::string_view::npos ? text.size() : end + 1);
        text.remove_prefix(line.size());
        std::size_t n = 0;
        for (const auto& [key, value] : tables) {
            if (line.find(key) != std::string_view::npos) break;
            ++n;
        }
        if (n < tables.size()) {
            out += std::data(tables)[n].second;
            ++used[n];
        } else {
            fill_words(out, line, words);
        }
    }
    for (std::size_t n = 0; n < tables.size(); ++n)
        if (used[n] != 1)
            throw std::logic_error("the template holds " + std::string(std::data(tables)[n].first) + " " +
                                   std::to_string(used[n]) + " times");
    return out;
}

std::string wrapped(const std::vector<std::string>& items, std::string_view open, std::string_view close,
                    std::size_t indent, std::size_t width) {
    std::string out, line(open);
    for (std::size_t i = 0; i < items.size(); ++i) {
        // The closing text belongs to the last item, so the width test counts it too.
        const std::string item = items[i] + (i + 1 < items.size() ? "," : std::string(close));
        // At width 79, a line of 70 takes an item of 8 (70 + 1 + 8) but not one of 9.
        if (i > 0 && line.size() + 1 + item.size() > width) {
            out += line + "\n";
            line = std::string(indent, ' ') + item;
        } else {
            line += (i > 0 ? " " : "") + item;
        }
    }
    if (items.empty()) line += close;
    return out + line + "\n";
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
