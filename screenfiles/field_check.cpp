#include "screenfiles/field_check.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>
#include <vector>

#include "pc/charset.h"
#include "screenfiles/screen_text.h"

namespace screenfiles {

namespace {

// Printed through the console, a glyph the console acts on would ring, move or begin a
// sequence: its stand-in is shown, typed and kept instead.
std::uint8_t glyph(char32_t c) { return console_stand_in(pc::unicode_to_cp437_nearest(c)); }

constexpr std::uint8_t upper(std::uint8_t c) { return c >= 'a' && c <= 'z' ? static_cast<std::uint8_t>(c - 0x20) : c; }

// One cell of a picture: an input position (9, A, N, X or !) or a literal. Whether a
// cell takes input is decided on the picture's own character, before it becomes a
// glyph, so that a letter the PC lacks never turns into an A or an N.
struct PictureCell {
    char32_t input = 0;         // the input position's character; 0 for a literal
    std::uint8_t literal = 0;   // the glyph of a literal
    char32_t source = 0;        // the picture's character
};

std::vector<PictureCell> picture_cells(std::string_view utf8) {
    std::vector<PictureCell> cells;
    for (char32_t c : code_points(utf8)) {
        if (picture_input(c)) {
            cells.push_back({c, 0, c});
        } else if (pc::is_combining_mark(c)) {
            if (!cells.empty() && cells.back().input == 0)
                cells.back().literal = pc::with_combining_mark(cells.back().literal, c);
        } else if (!pc::takes_no_cell(c)) {
            cells.push_back({0, glyph(c), c});
        }
    }
    return cells;
}

// A date's order as a picture of digits: DD, MM and YYYY take a digit a cell.
std::vector<PictureCell> date_cells(std::string_view utf8) {
    std::vector<PictureCell> cells = picture_cells(utf8);
    for (PictureCell& c : cells)
        if (c.source == 'D' || c.source == 'M' || c.source == 'Y') c = {'9', 0, c.source};
    return cells;
}

bool fits(char32_t input, std::uint8_t c) {
    switch (input) {
    case '9': return ascii_digit(c);
    case 'A': return ascii_letter(c);
    case 'N': return ascii_letter(c) || ascii_digit(c);
    default: return true;  // X and !
    }
}

struct Placed {
    std::string cells;  // from the first cell up to the last input position filled
    std::size_t filled = 0;
};

// Each typed character goes to the next input position it fits; at a literal, a typed
// character equal to it moves over it, any other waits for the next input position.
std::optional<Placed> apply_picture(const std::vector<PictureCell>& picture, std::string_view typed) {
    Placed out;
    std::size_t t = 0, end = 0;
    for (const PictureCell& cell : picture) {
        if (cell.input == 0) {
            out.cells += static_cast<char>(cell.literal);
            if (t < typed.size() && static_cast<std::uint8_t>(typed[t]) == cell.literal) ++t;
            continue;
        }
        if (t == typed.size()) break;
        const auto c = static_cast<std::uint8_t>(typed[t++]);
        if (!fits(cell.input, c)) return std::nullopt;
        out.cells += static_cast<char>(cell.input == '!' ? upper(c) : c);
        ++out.filled;
        end = out.cells.size();
    }
    if (t < typed.size()) return std::nullopt;
    out.cells.resize(end);
    return out;
}

// The number's canonical text, or nothing when typed is no number of the field.
std::optional<std::string> canonical_number(std::string_view t, int decimals) {
    std::size_t i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
    const auto digits = [&] {
        const std::size_t from = i;
        while (i < t.size() && ascii_digit(static_cast<std::uint8_t>(t[i]))) ++i;
        return t.substr(from, i - from);
    };
    std::string_view whole = digits(), fraction;
    if (i < t.size() && t[i] == '.' && decimals > 0) {
        ++i;
        fraction = digits();
    }
    if (i != t.size() || (whole.empty() && fraction.empty()) || fraction.size() > static_cast<std::size_t>(decimals))
        return std::nullopt;
    while (whole.size() > 1 && whole.front() == '0') whole.remove_prefix(1);
    std::string text = whole.empty() ? "0" : std::string(whole);
    const bool zero = text == "0" && fraction.find_first_not_of('0') == std::string_view::npos;
    if (!fraction.empty()) text += "." + std::string(fraction);
    return negative && !zero ? "-" + text : text;
}

bool in_range(const FieldProps& props, const std::string& number) {
    double value = 0;
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (ec != std::errc{} || end != number.data() + number.size()) return false;
    return (!props.min || value >= *props.min) && (!props.max || value <= *props.max);
}

bool leap_year(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int days_in_month(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && leap_year(year) ? 29 : kDays[month - 1];
}

// The day, month and year of a complete date in its picture's cells.
bool real_date(const std::vector<PictureCell>& picture, std::string_view cells) {
    int day = 0, month = 0, year = 0;
    for (std::size_t i = 0; i < picture.size(); ++i) {
        int* part = picture[i].source == 'D' ? &day : picture[i].source == 'M' ? &month : picture[i].source == 'Y' ? &year : nullptr;
        if (part != nullptr) *part = *part * 10 + (cells[i] - '0');
    }
    return year >= 1 && month >= 1 && month <= 12 && day >= 1 && day <= days_in_month(year, month);
}

std::string_view trimmed(std::string_view t) {
    const std::size_t from = t.find_first_not_of(' ');
    if (from == std::string_view::npos) return {};
    return t.substr(from, t.find_last_not_of(' ') + 1 - from);
}

bool same_prefix(std::string_view typed, std::string_view choice) {
    if (typed.size() > choice.size()) return false;
    for (std::size_t i = 0; i < typed.size(); ++i)
        if (upper(static_cast<std::uint8_t>(typed[i])) != upper(static_cast<std::uint8_t>(choice[i]))) return false;
    return true;
}

// A value that may be empty: refused when the field must be answered.
AnswerCheck maybe_empty(const FieldProps& props, std::string value) {
    if (value.empty() && props.required) return Refused{std::string(kAnswerNeeded)};
    return Accepted{std::move(value)};
}

}  // namespace

std::string cp437_glyphs(std::string_view utf8) {
    std::string out;
    for (char32_t c : code_points(utf8)) {
        if (pc::is_combining_mark(c) && !out.empty())
            out.back() = static_cast<char>(pc::with_combining_mark(static_cast<std::uint8_t>(out.back()), c));
        else if (!pc::takes_no_cell(c))
            out += static_cast<char>(pc::unicode_to_cp437_nearest(c));
    }
    return out;
}

std::string cp437_text(std::string_view utf8) {
    std::string out = cp437_glyphs(utf8);
    for (char& c : out) c = static_cast<char>(console_stand_in(static_cast<std::uint8_t>(c)));
    return out;
}

AnswerCheck check_answer(const FieldProps& props, int length, std::string_view typed) {
    const Refused refused{cp437_text(rule_message(props, length))};
    switch (props.kind) {
    case FieldKind::text: {
        if (props.picture.empty()) {
            if (typed.size() > static_cast<std::size_t>(length)) return refused;
            return maybe_empty(props, std::string(typed));
        }
        const auto placed = apply_picture(picture_cells(props.picture), typed);
        if (!placed) return refused;
        return maybe_empty(props, placed->cells);
    }
    case FieldKind::number: {
        const std::string_view number = trimmed(typed);
        if (number.empty()) return maybe_empty(props, {});
        if (number.size() > static_cast<std::size_t>(length)) return refused;
        auto text = canonical_number(number, props.decimals);
        if (!text || !in_range(props, *text)) return refused;
        return Accepted{std::move(*text)};
    }
    case FieldKind::date: {
        const std::vector<PictureCell> picture = date_cells(effective_picture(props));
        const auto placed = apply_picture(picture, typed);
        if (!placed) return refused;
        if (placed->filled == 0) return maybe_empty(props, {});
        std::size_t inputs = 0;
        for (const PictureCell& c : picture) inputs += c.input != 0;
        if (placed->filled != inputs || !real_date(picture, placed->cells)) return refused;
        return Accepted{placed->cells};
    }
    case FieldKind::yesno: {
        if (typed.empty()) return Accepted{"N"};
        if (typed.size() == 1) {
            const std::uint8_t c = upper(static_cast<std::uint8_t>(typed[0]));
            if (c == 'Y' || c == 'X') return Accepted{"Y"};
            if (c == 'N') return Accepted{"N"};
        }
        return refused;
    }
    case FieldKind::choice: {
        for (const std::string& choice : props.choices) {
            std::string shown = cp437_text(choice);
            if (same_prefix(typed, shown)) return Accepted{std::move(shown)};
        }
        return refused;
    }
    }
    return refused;
}

std::string empty_field(const FieldProps& props, int length) {
    std::string cells(static_cast<std::size_t>(std::max(length, 0)), ' ');
    if (props.kind != FieldKind::text && props.kind != FieldKind::date) return cells;
    const std::vector<PictureCell> picture = props.kind == FieldKind::date ? date_cells(effective_picture(props))
                                                                           : picture_cells(props.picture);
    for (std::size_t i = 0; i < picture.size() && i < cells.size(); ++i)
        if (picture[i].input == 0) cells[i] = static_cast<char>(picture[i].literal);
    return cells;
}

std::string shown_value(const FieldProps& props, std::string_view value) {
    if (props.hidden) return std::string(value.size(), '*');
    if (props.kind == FieldKind::yesno && props.picture == kCheckBoxPicture) return value == "Y" ? "X" : " ";
    return std::string(value);
}

}  // namespace screenfiles
