#include "tools/screen_source.h"

#include <map>
#include <sstream>

#include "pc/charset.h"

namespace tools {

namespace {

std::vector<std::string> split_lines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        auto nl = text.find('\n', start);
        if (nl == std::string_view::npos) nl = text.size();
        std::string line(text.substr(start, nl - start));
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = nl + 1;
    }
    if (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

std::vector<std::string> words_of(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> w;
    for (std::string s; in >> s;) w.push_back(s);
    return w;
}

}  // namespace

ParseResult parse_screen_source(std::string_view text) {
    ParseResult result;
    ScreenSource& src = result.source;
    for (int r = 0; r < screen::kPlaneRows; ++r)
        for (int c = 0; c < screen::kPlaneCols; ++c) {
            src.canvas.chars[screen::at(r, c)] = ' ';
            src.canvas.attrs[screen::at(r, c)] = screen::kDefaultAttribute;
        }
    const auto lines = split_lines(text);
    const auto error = [&](std::size_t i, const std::string& what) {
        result.errors.push_back("line " + std::to_string(i + 1) + ": " + what);
    };
    std::map<char, std::uint8_t> legend;
    std::vector<std::vector<std::uint8_t>> rows;  // CP437 text rows
    std::vector<std::string> colour_rows;
    bool have_rect = false;

    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        const auto w = words_of(line);
        if (w.empty() || w[0][0] == '#') continue;
        if (w[0] == "screen" && w.size() == 2) {
            src.name = w[1];
        } else if (w[0] == "rect" && w.size() == 5) {
            const int fc = std::stoi(w[1]), lc = std::stoi(w[2]), fr = std::stoi(w[3]), lr = std::stoi(w[4]);
            if (fc < 1 || fc > lc || lc > 80 || fr < 1 || fr > lr || lr > 25) error(i, "rect outside the screen");
            src.rect = screen::Region{static_cast<std::int16_t>(fc), static_cast<std::int16_t>(lc),
                                      static_cast<std::int16_t>(fr), static_cast<std::int16_t>(lr)};
            have_rect = true;
        } else if (w[0] == "border" && w.size() == 2) {
            src.border = static_cast<std::uint8_t>(std::stoi(w[1]));
        } else if (w[0] == "outputs") {
            src.want_vrm = src.want_scr = src.want_dfd = false;
            for (std::size_t k = 1; k < w.size(); ++k) {
                if (w[k] == "vrm") src.want_vrm = true;
                else if (w[k] == "scr") src.want_scr = true;
                else if (w[k] == "dfd") src.want_dfd = true;
                else error(i, "unknown output " + w[k]);
            }
        } else if (w[0] == "scr" && w.size() == 2 && w[1] == "clear") {
            src.scr_clear = true;
        } else if (w[0] == "colour" && w.size() >= 3 && w[1].size() == 1) {
            legend[w[1][0]] = static_cast<std::uint8_t>(std::stoi(w[2], nullptr, 16));
        } else if ((w[0] == "text" || w[0] == "colours") && w.size() == 1) {
            const bool is_text = w[0] == "text";
            std::size_t j = i + 1;
            for (; j < lines.size() && lines[j] != "end"; ++j) {
                if (!is_text) {
                    colour_rows.push_back(lines[j]);
                    continue;
                }
                std::vector<std::uint8_t> row;
                std::string_view rest = lines[j];
                while (!rest.empty()) {
                    const auto cp = pc::utf8_decode_front(rest);
                    const auto b = cp ? pc::unicode_to_cp437(*cp) : std::nullopt;
                    if (!b) {
                        error(j, "a character that code page 437 does not have");
                        break;
                    }
                    row.push_back(*b);
                }
                rows.push_back(std::move(row));
            }
            if (j == lines.size()) error(i, "no end for " + w[0]);
            i = j;
        } else {
            error(i, "not understood: " + line);
        }
    }
    if (src.name.empty()) result.errors.push_back("no screen name");
    if (!have_rect) result.errors.push_back("no rect");
    if (!result.errors.empty()) return result;

    const int width = src.rect.last_col - src.rect.first_col + 1;
    const int height = src.rect.last_row - src.rect.first_row + 1;
    if (static_cast<int>(rows.size()) > height) result.errors.push_back("more text rows than the rect has");
    if (static_cast<int>(colour_rows.size()) > height) result.errors.push_back("more colour rows than the rect has");
    for (int r = 0; r < height; ++r) {
        const int row = src.rect.first_row + r;
        const std::vector<std::uint8_t> empty;
        const auto& text_row = r < static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(r)] : empty;
        if (static_cast<int>(text_row.size()) > width)
            result.errors.push_back("text row " + std::to_string(r + 1) + " is wider than the rect");
        std::string keys = colour_rows.empty() ? std::string()
                           : r < static_cast<int>(colour_rows.size()) ? colour_rows[static_cast<std::size_t>(r)]
                                                                      : colour_rows.back();
        for (int c = 0; c < width; ++c) {
            const int col = src.rect.first_col + c;
            src.canvas.chars[screen::at(row, col)] = c < static_cast<int>(text_row.size()) ? text_row[static_cast<std::size_t>(c)] : ' ';
            if (keys.empty()) continue;
            const char key = c < static_cast<int>(keys.size()) ? keys[static_cast<std::size_t>(c)] : keys.back();
            const auto it = legend.find(key);
            if (it == legend.end()) {
                result.errors.push_back("colour row " + std::to_string(r + 1) + ": no colour for key '" +
                                        std::string(1, key) + "'");
                return result;
            }
            src.canvas.attrs[screen::at(row, col)] = it->second;
        }
    }
    return result;
}

}  // namespace tools
