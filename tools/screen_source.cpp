/*
 * Turns the text of a screen source into settings, a canvas and a list of errors. It works in two
 * steps: the lines are read in order, each directive found by its first word in one of two tables,
 * and then lay_out puts the rows on the canvas. Line directives store their values at once, while
 * blocks only collect rows, because the rect and the colour keys may come after them. Errors are
 * gathered in the result rather than thrown, so one run can report several. The second step runs
 * only if the first found none, since it depends on a sound rect.
 */
#include "tools/screen_source.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <sstream>
#include <utility>

#include "pc/charset.h"

namespace tools {

namespace {

// Blank lines are kept, so index plus 1 is the line number. A final line end leaves one empty
// piece, which is dropped: "a\nb\n" gives two lines, and an empty text gives none.
std::vector<std::string> split_lines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        auto nl = text.find('\n', start);
        if (nl == std::string_view::npos) nl = text.size();
        std::string line(text.substr(start, nl - start));
        // Without this, "end" with a CR would not close a block, and a CR would count as a
        // character of the row.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = nl + 1;
    }
    if (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

using Words = std::vector<std::string>;

// Splits at white space, so a directive may be indented and a blank can never be a colour key.
Words words_of(const std::string& line) {
    std::istringstream in(line);
    Words w;
    for (std::string s; in >> s;) w.push_back(s);
    return w;
}

// A whole word as a number in the base, within low..high.
std::optional<int> number(std::string_view word, int base, int low, int high) {
    int v = 0;
    // from_chars stops at the first character that does not fit, so "2x" is refused by the
    // comparison with the word's end. A number too big for int sets ec. "-1" parses and is then
    // refused by low.
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), v, base);
    if (ec != std::errc() || end != word.data() + word.size() || v < low || v > high) return std::nullopt;
    return v;
}

struct TextRow {
    std::size_t line;
    std::vector<std::uint8_t> cells;  // code page 437
};

struct ColourRow {
    // Kept for lay_out, which reports errors long after the row was read.
    std::size_t line;
    std::string keys;
};

// What the directives have read so far. Lines are numbered from 1.
struct Reading {
    // These two refer into the ParseResult being built, so a Reading must not outlive it.
    ScreenSource& src;
    std::vector<std::string>& errors;
    std::map<char, std::uint8_t> legend;
    std::vector<TextRow> text_rows;
    std::vector<ColourRow> colour_rows;
    bool have_screen = false;  // a line for it, sound or not
    bool have_rect = false;
};

// Returns nothing, so that a reader can report and leave in one statement.
void error(Reading& r, std::size_t line, const std::string& what) {
    r.errors.push_back("line " + std::to_string(line) + ": " + what);
}

void read_screen(Reading& r, std::size_t line, const Words& w) {
    // Set before the check, so a faulty line gives its own error and not also the one for a
    // missing screen line.
    r.have_screen = true;
    if (w.size() != 2) return error(r, line, "screen takes one name");
    r.src.name = w[1];
}

void read_rect(Reading& r, std::size_t line, const Words& w) {
    r.have_rect = true;
    if (w.size() != 5) return error(r, line, "rect takes four numbers: first column, last column, first row, last row");
    int v[4];
    for (std::size_t k = 0; k < 4; ++k) {
        // The range is wider than the screen on purpose of the message: 81 passes here and is then
        // refused as outside the screen, not as no number.
        const auto n = number(w[k + 1], 10, 0, 9999);
        if (!n) return error(r, line, "rect: '" + w[k + 1] + "' is not a number");
        v[k] = *n;
    }
    const int fc = v[0], lc = v[1], fr = v[2], lr = v[3];
    // Together these put all four numbers on the screen and make width and height at least 1,
    // which lay_out relies on for its indexes and its unsigned sizes.
    if (fc < 1 || fc > lc || lc > pc::kCols || fr < 1 || fr > lr || lr > pc::kRows)
        return error(r, line, "rect outside the screen");
    r.src.rect = screen::Region{static_cast<std::int16_t>(fc), static_cast<std::int16_t>(lc),
                                static_cast<std::int16_t>(fr), static_cast<std::int16_t>(lr)};
}

void read_border(Reading& r, std::size_t line, const Words& w) {
    const auto n = w.size() == 2 ? number(w[1], 10, 0, 255) : std::nullopt;
    if (!n) return error(r, line, "border takes one number, 0 to 255");
    r.src.border = static_cast<std::uint8_t>(*n);
}

void read_outputs(Reading& r, std::size_t line, const Words& w) {
    ScreenSource& s = r.src;
    // The names on this line replace the choice that stood before, whether a default or an earlier
    // outputs line.
    s.want_vrm = s.want_scr = s.want_dfd = false;
    for (std::size_t k = 1; k < w.size(); ++k) {
        if (w[k] == "vrm") s.want_vrm = true;
        else if (w[k] == "scr") s.want_scr = true;
        else if (w[k] == "dfd") s.want_dfd = true;
        else error(r, line, "unknown output " + w[k]);
    }
}

void read_scr(Reading& r, std::size_t line, const Words& w) {
    if (w.size() != 2 || w[1] != "clear") return error(r, line, "scr takes one word, clear");
    r.src.scr_clear = true;
}

void read_colour(Reading& r, std::size_t line, const Words& w) {
    // The key is one byte, so a character that takes several in UTF-8 is refused. Words after the
    // Attribute are ignored and can serve as a note, as in "colour a 1F frame".
    if (w.size() < 3 || w[1].size() != 1)
        return error(r, line, "colour takes a key character and an Attribute in hex");
    const auto n = number(w[2], 16, 0, 0xFF);
    if (!n) return error(r, line, "colour " + w[1] + ": '" + w[2] + "' is not an Attribute in hex, 00 to FF");
    // A later line for the same key wins. Keys are looked up only in lay_out, so this line may
    // also follow the colours block.
    r.legend[w[1][0]] = static_cast<std::uint8_t>(*n);
}

// A block's rows, the first of them on line `first`.
void read_text(Reading& r, std::size_t first, std::span<const std::string> rows) {
    for (std::size_t k = 0; k < rows.size(); ++k) {
        TextRow row{first + k, {}};
        std::string_view rest = rows[k];
        while (!rest.empty()) {
            // The loop ends because decoding takes the character off the front of rest.
            const auto cp = pc::utf8_decode_front(rest);
            const auto b = cp ? pc::unicode_to_cp437(*cp) : std::nullopt;
            // Reached both for bytes that do not decode and for characters without a code page 437
            // byte. The rest of the row is given up, so a row gives at most one such error.
            if (!b) {
                error(r, row.line, "a character that code page 437 does not have");
                break;
            }
            row.cells.push_back(*b);
        }
        // A faulty row is stored too, which keeps the rows after it in their places.
        r.text_rows.push_back(std::move(row));
    }
}

void read_colours(Reading& r, std::size_t first, std::span<const std::string> rows) {
    for (std::size_t k = 0; k < rows.size(); ++k) r.colour_rows.push_back({first + k, rows[k]});
}

struct LineDirective {
    std::string_view name;
    void (*read)(Reading&, std::size_t line, const Words&);
};

// Followed by rows up to a line "end".
struct BlockDirective {
    std::string_view name;
    void (*read)(Reading&, std::size_t first, std::span<const std::string> rows);
};

// The names must match exactly. This table is searched before the blocks, so a name must not stand
// in both.
constexpr LineDirective kLineDirectives[] = {
    {"screen", read_screen}, {"rect", read_rect}, {"border", read_border},
    {"outputs", read_outputs}, {"scr", read_scr}, {"colour", read_colour},
};
constexpr BlockDirective kBlockDirectives[] = {{"text", read_text}, {"colours", read_colours}};

// The rows and colour keys into the rectangle of the canvas; each error on the line
// of the row it is about.
void lay_out(Reading& r) {
    ScreenSource& src = r.src;
    const auto width = static_cast<std::size_t>(src.rect.last_col - src.rect.first_col + 1);
    const auto height = static_cast<std::size_t>(src.rect.last_row - src.rect.first_row + 1);
    // Rows count from 0, so index height is the first one too many: with height 2 that is the
    // third row. The surplus is reported once and not laid out.
    if (r.text_rows.size() > height) error(r, r.text_rows[height].line, "more text rows than the rect has");
    if (r.colour_rows.size() > height) error(r, r.colour_rows[height].line, "more colour rows than the rect has");
    // Pairs of line and key already reported. A key used in many cells, or in a last row that
    // fills several rows, gives one error.
    std::set<std::pair<std::size_t, char>> unknown_keys;
    for (std::size_t k = 0; k < height; ++k) {
        const int row = src.rect.first_row + static_cast<int>(k);
        const TextRow* text = k < r.text_rows.size() ? &r.text_rows[k] : nullptr;
        if (text != nullptr && text->cells.size() > width) error(r, text->line, "the text row is wider than the rect");
        // Without colour rows the attributes keep their default. Otherwise a row past the last one
        // given uses the last again.
        const ColourRow* colours = r.colour_rows.empty()         ? nullptr
                                   : k < r.colour_rows.size() ? &r.colour_rows[k]
                                                              : &r.colour_rows.back();
        for (std::size_t c = 0; c < width; ++c) {
            const int col = src.rect.first_col + static_cast<int>(c);
            // Short and missing rows are filled with blanks.
            src.canvas.chars[screen::at(row, col)] = text != nullptr && c < text->cells.size() ? text->cells[c] : ' ';
            // An empty key row leaves the default attributes, and must be skipped before back()
            // below, which needs at least one key.
            if (colours == nullptr || colours->keys.empty()) continue;
            // A short row repeats its last key: "ab" over four columns acts as "abbb".
            const char key = c < colours->keys.size() ? colours->keys[c] : colours->keys.back();
            const auto it = r.legend.find(key);
            if (it != r.legend.end()) {
                src.canvas.attrs[screen::at(row, col)] = it->second;
            } else if (unknown_keys.insert({colours->line, key}).second) {
                error(r, colours->line, std::string("no colour for key '") + key + "'");
            }
        }
    }
}

}  // namespace

ParseResult parse_screen_source(std::string_view text) {
    ParseResult result;
    ScreenSource& src = result.source;
    // Fills the whole plane, because lay_out writes only inside the rect.
    for (int r = 0; r < screen::kPlaneRows; ++r)
        for (int c = 0; c < screen::kPlaneCols; ++c) {
            src.canvas.chars[screen::at(r, c)] = ' ';
            src.canvas.attrs[screen::at(r, c)] = screen::kDefaultAttribute;
        }
    Reading reading{src, result.errors, {}, {}, {}, false, false};
    const auto lines = split_lines(text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::size_t line = i + 1;
        const Words w = words_of(lines[i]);
        // The test for no words must come first, as w[0] needs one. A # starts a comment only
        // here: inside a block, lines are taken as rows without passing this test.
        if (w.empty() || w[0][0] == '#') continue;
        const auto line_directive = std::find_if(std::begin(kLineDirectives), std::end(kLineDirectives),
                                                 [&](const LineDirective& d) { return d.name == w[0]; });
        if (line_directive != std::end(kLineDirectives)) {
            line_directive->read(reading, line, w);
            continue;
        }
        const auto block = std::find_if(std::begin(kBlockDirectives), std::end(kBlockDirectives),
                                        [&](const BlockDirective& d) { return d.name == w[0]; });
        if (block == std::end(kBlockDirectives)) {
            error(reading, line, "not understood: " + lines[i]);
            continue;
        }
        // The block is read even after this error, so its rows are not taken for directives and
        // reported again.
        if (w.size() != 1) error(reading, line, w[0] + " takes no words; its rows follow, up to end");
        // Only a line that is exactly "end" closes the block; with a blank before it, it is a row.
        // Without one, the rows run to the end of the source.
        std::size_t end = i + 1;
        while (end < lines.size() && lines[end] != "end") ++end;
        if (end == lines.size()) error(reading, line, "no end for " + w[0]);
        block->read(reading, line + 1, std::span<const std::string>(lines).subspan(i + 1, end - (i + 1)));
        // The loop's own step then moves past the "end" line.
        i = end;
    }
    const std::size_t last = std::max<std::size_t>(lines.size(), 1);
    if (!reading.have_screen) error(reading, last, "the source ends without a screen line");
    if (!reading.have_rect) error(reading, last, "the source ends without a rect line");
    if (result.errors.empty()) lay_out(reading);
    return result;
}

}  // namespace tools
