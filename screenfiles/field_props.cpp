/*
 * Judges whether a field's properties are sound for its length, and words the rule that an answer
 * must meet. props_problems runs the picture, number and choice checks one after another, each
 * adding messages to the same list, so one call can report several problems. Texts are turned into
 * code points before they are measured, because lengths here are counted in characters and not in
 * UTF-8 bytes. check_answer gives the text of rule_message back when an answer breaks the rule.
 */
#include "screenfiles/field_props.h"

#include <array>
#include <charconv>
#include <cmath>

#include "pc/charset.h"

namespace screenfiles {

namespace {

// Must stand in the order of FieldKind's values: kind_name indexes the table by the value, and
// kind_named casts the index back.
constexpr std::array<std::string_view, 5> kKindNames = {"text", "number", "date", "yesno", "choice"};

constexpr char32_t ascii_lower(char32_t c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; }

// Only A to Z are folded, so "Yes" equals "YES", but accented letters must agree exactly.
bool same_text(std::u32string_view a, std::u32string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (ascii_lower(a[i]) != ascii_lower(b[i])) return false;
    return true;
}

bool has_control(std::u32string_view text) {
    for (char32_t c : text)
        if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0)) return true;
    return false;
}

std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// The runs of D, M and Y in a date's picture, which must be DD, MM and YYYY once each,
// between literals that are neither letters nor digits.
bool sound_date_picture(std::u32string_view p) {
    // DD/MM/YYYY counts one run of each and passes. DD/MM/YY fails at its run of two Y, while
    // DD/DD/YYYY gets through the loop and fails at the end with two days and no month.
    int days = 0, months = 0, years = 0;
    for (std::size_t i = 0; i < p.size();) {
        const char32_t c = p[i];
        if (c == 'D' || c == 'M' || c == 'Y') {
            std::size_t n = 0;
            while (i + n < p.size() && p[i + n] == c) ++n;
            if (c == 'D' && n == 2) ++days;
            else if (c == 'M' && n == 2) ++months;
            else if (c == 'Y' && n == 4) ++years;
            else return false;
            i += n;
            continue;
        }
        // A lower-case dd is refused here as letters, since the runs above take capitals only.
        if (ascii_letter(c) || ascii_digit(c) || c < 0x20) return false;
        ++i;
    }
    return days == 1 && months == 1 && years == 1;
}

void check_picture(const FieldProps& props, int length, std::vector<std::string>& problems) {
    if (props.picture.empty()) return;
    const std::u32string p = code_points(props.picture);
    switch (props.kind) {
    case FieldKind::text: {
        bool input = false;
        for (char32_t c : p) input |= picture_input(c);
        // The length is measured only when the picture is otherwise sound, so a picture gives at
        // most one message.
        if (!input || has_control(p)) problems.push_back("BAD PICTURE " + quoted(props.picture));
        else if (p.size() > static_cast<std::size_t>(length)) problems.push_back("PICTURE LONGER THAN THE FIELD");
        break;
    }
    case FieldKind::date:
        if (!sound_date_picture(p)) problems.push_back("BAD DATE PICTURE " + quoted(props.picture) + ", NOT LIKE DD/MM/YYYY");
        else if (p.size() > static_cast<std::size_t>(length)) problems.push_back("PICTURE LONGER THAN THE FIELD");
        break;
    case FieldKind::yesno:
        if (props.picture != kYesNoPicture && props.picture != kCheckBoxPicture)
            problems.push_back("A YESNO PICTURE IS \"Y\" OR \"X\"");
        break;
    case FieldKind::number:
    case FieldKind::choice: problems.push_back("NO PICTURE FOR A " + std::string(kind_name(props.kind))); break;
    }
}

void check_number(const FieldProps& props, int length, std::vector<std::string>& problems) {
    const bool number = props.kind == FieldKind::number;
    if (!number) {
        if (props.decimals != 0 || props.min || props.max) problems.push_back("DECIMALS, MIN AND MAX ARE FOR A NUMBER");
        return;
    }
    // Two cells are set aside for a digit and the point: a field of 5 cells allows 3 decimals, as
    // in 1.234, and one of 1 or 2 cells allows none.
    if (props.decimals < 0 || props.decimals > std::max(0, length - 2))
        problems.push_back("DECIMALS FROM 0 TO " + std::to_string(std::max(0, length - 2)) + " IN THIS FIELD");
    for (const auto& [bound, label] : {std::pair{props.min, "MIN"}, std::pair{props.max, "MAX"}}) {
        if (!bound) continue;
        if (!std::isfinite(*bound)) problems.push_back(std::string(label) + " IS NO NUMBER");
        else if (props.decimals == 0 && std::floor(*bound) != *bound)
            problems.push_back(std::string(label) + " " + number_text(*bound) + " IS NOT WHOLE (NO DECIMALS)");
    }
    // Equal bounds pass; they leave a single value.
    if (props.min && props.max && *props.min > *props.max) problems.push_back("MIN ABOVE MAX");
}

void check_choices(const FieldProps& props, int length, std::vector<std::string>& problems) {
    if (props.kind != FieldKind::choice) {
        if (!props.choices.empty()) problems.push_back("CHOICES ARE FOR A CHOICE");
        return;
    }
    if (props.choices.empty()) {
        problems.push_back("A CHOICE NEEDS CHOICES");
        return;
    }
    std::vector<std::u32string> seen;
    for (const std::string& choice : props.choices) {
        const std::u32string c = code_points(choice);
        if (c.empty() || has_control(c)) problems.push_back("BAD CHOICE " + quoted(choice));
        else if (c.size() > static_cast<std::size_t>(length))
            problems.push_back("CHOICE " + quoted(choice) + " LONGER THAN THE FIELD");
        // check_answer takes the first choice that matches without regard to case, so a "yes"
        // listed after "Yes" could not be picked.
        for (const std::u32string& s : seen)
            if (same_text(s, c)) problems.push_back("CHOICE " + quoted(choice) + " TWICE");
        seen.push_back(c);
    }
}

}  // namespace

std::string_view kind_name(FieldKind kind) { return kKindNames[static_cast<std::size_t>(kind)]; }

// Names must match exactly, capitals included: "Date" gives nullopt.
std::optional<FieldKind> kind_named(std::string_view name) {
    for (std::size_t i = 0; i < kKindNames.size(); ++i)
        if (kKindNames[i] == name) return static_cast<FieldKind>(i);
    return std::nullopt;
}

bool valid_field_name(std::string_view name) {
    // The test for an empty name must come before name[0] is read. The casts keep bytes from 80h
    // up from turning negative where char is signed.
    if (name.empty() || name.size() > kFieldNameMax || !ascii_letter(static_cast<unsigned char>(name[0]))) return false;
    for (char c : name)
        if (!ascii_letter(static_cast<unsigned char>(c)) && !ascii_digit(static_cast<unsigned char>(c)) && c != '_')
            return false;
    return true;
}

bool same_field_name(std::string_view a, std::string_view b) {
    const std::u32string x = code_points(a), y = code_points(b);
    return same_text(x, y);
}

// An empty result means that the properties are sound for a field of this length. A field may go
// without a name, so only a given name is checked.
std::vector<std::string> props_problems(const FieldProps& props, int length) {
    std::vector<std::string> problems;
    if (!props.name.empty() && !valid_field_name(props.name))
        problems.push_back("BAD NAME " + quoted(props.name) + ": A LETTER, THEN LETTERS, DIGITS OR _, AT MOST 10");
    check_picture(props, length, problems);
    check_number(props, length, problems);
    check_choices(props, length, problems);
    // check_picture returns at once for an empty picture, so the default that effective_picture
    // puts in its place is measured here.
    if (props.kind == FieldKind::date && props.picture.empty() &&
        kDefaultDatePicture.size() > static_cast<std::size_t>(length))
        problems.push_back("A DATE NEEDS 10 CELLS, OR A SHORTER PICTURE");
    const std::u32string help = code_points(props.help);
    if (has_control(help)) problems.push_back("THE HELP HOLDS A CONTROL CHARACTER");
    else if (help.size() > kHelpMax) problems.push_back("THE HELP IS LONGER THAN 80 CHARACTERS");
    return problems;
}

std::string effective_picture(const FieldProps& props) {
    if (props.kind == FieldKind::date && props.picture.empty()) return std::string(kDefaultDatePicture);
    return props.picture;
}

std::string number_text(double value) {
    if (value == 0) return "0";  // -0 too
    std::array<char, 64> buf{};
    // Plain digits where a person would write them (1000000, 0.001), else with an exponent.
    const double size = std::fabs(value);
    // Without a precision, to_chars writes the shortest digits that read back as the same double:
    // 0.1 stays 0.1, and 2e16 becomes 2e+16. The limits on the fixed form also keep its text well
    // within the 64 characters of buf.
    const auto [end, ec] = size >= 1e-6 && size < 1e16
                               ? std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::fixed)
                               : std::to_chars(buf.data(), buf.data() + buf.size(), value);
    if (ec != std::errc{}) return "?";
    return std::string(buf.data(), end);
}

std::string length_message(int length) {
    return "AT MOST " + std::to_string(length) + (length == 1 ? " CHARACTER" : " CHARACTERS");
}

std::string rule_message(const FieldProps& props, int length) {
    switch (props.kind) {
    case FieldKind::text: return props.picture.empty() ? length_message(length) : "TEXT AS " + props.picture;
    case FieldKind::number: {
        std::string m = "NUMBER";
        if (props.min && props.max) m += " FROM " + number_text(*props.min) + " TO " + number_text(*props.max);
        else if (props.min) m += " OF AT LEAST " + number_text(*props.min);
        else if (props.max) m += " OF AT MOST " + number_text(*props.max);
        if (props.decimals > 0)
            m += ", AT MOST " + std::to_string(props.decimals) + (props.decimals == 1 ? " DECIMAL" : " DECIMALS");
        return m;
    }
    case FieldKind::date: return "DATE AS " + effective_picture(props);
    case FieldKind::yesno: return "Y OR N";
    case FieldKind::choice: {
        std::string m = "ONE OF: ";
        for (std::size_t i = 0; i < props.choices.size(); ++i) m += (i > 0 ? ", " : "") + props.choices[i];
        // Row 25 has 80 cells.
        const std::u32string cells = code_points(m);
        // The cut is made between code points, so no UTF-8 sequence is split; cutting m itself at
        // 80 bytes could do that.
        if (cells.size() <= 80) return m;
        std::string cut;
        for (std::size_t i = 0; i < 80; ++i) cut += pc::utf8_encode(cells[i]);
        return cut;
    }
    }
    return {};
}

// Bytes that cannot be decoded become U+FFFD instead of vanishing, so they still count towards a
// length. The loop ends only if utf8_decode_front takes something off the front of utf8 at each
// call, on a failure too.
std::u32string code_points(std::string_view utf8) {
    std::u32string out;
    while (!utf8.empty()) out += pc::utf8_decode_front(utf8).value_or(U'\uFFFD');
    return out;
}

}  // namespace screenfiles
