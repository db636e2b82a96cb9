// What a field of a form holds beyond its place, length and colour: a name, a kind, a
// picture, a range, choices, whether it must be answered or is hidden, and a line of
// help. Kept beside the design in NAME.fields (screenfiles/fields_file.h) and checked
// alike by formrun and by every program vrmexport writes.
//
// Texts are UTF-8, as the file holds them; the PC side (the painter's screens,
// formrun, NAME.dat) shows each character as its nearest code page 437 glyph.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace screenfiles {

enum class FieldKind : std::uint8_t { text, number, date, yesno, choice };

std::string_view kind_name(FieldKind kind);  // "text", "number", ...
std::optional<FieldKind> kind_named(std::string_view name);

// A key of the file that this system does not know, with its value as JSON text, kept
// so that another tool's additions survive the painter's writing.
struct UnknownKey {
    std::string key;
    std::string json;
    friend bool operator==(const UnknownKey&, const UnknownKey&) = default;
};

struct FieldProps {
    std::string name;  // none when empty
    FieldKind kind = FieldKind::text;
    int decimals = 0;  // number only
    std::optional<double> min;  // number only
    std::optional<double> max;
    std::string picture;               // text, date and yesno; none when empty
    std::vector<std::string> choices;  // choice only
    bool required = false;
    bool hidden = false;
    std::string help;  // one line; none when empty
    std::vector<UnknownKey> unknown;

    // No property at all: the field is as a plain run of "@" is.
    bool empty() const { return *this == FieldProps{}; }
    friend bool operator==(const FieldProps&, const FieldProps&) = default;
};

inline constexpr std::size_t kFieldNameMax = 10;
inline constexpr std::size_t kHelpMax = 80;

// An ASCII letter, then ASCII letters, digits or "_", at most 10: a database field name.
bool valid_field_name(std::string_view name);

// The same name to a database: compared without regard to ASCII case.
bool same_field_name(std::string_view a, std::string_view b);

// What is wrong with the properties of a field of the given length, each as one short
// upper-case text ("MIN ABOVE MAX"); none when they are sound. Names are checked alone
// here; whether two fields share one is the caller's to see.
std::vector<std::string> props_problems(const FieldProps& props, int length);

// Letters and digits as names and pictures know them: ASCII's alone.
constexpr bool ascii_letter(char32_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
constexpr bool ascii_digit(char32_t c) { return c >= '0' && c <= '9'; }

// A picture's characters that take input; any other character is a literal.
constexpr bool picture_input(char32_t c) { return c == '9' || c == 'A' || c == 'N' || c == 'X' || c == '!'; }

// The date's order when its field gives no picture.
inline constexpr std::string_view kDefaultDatePicture = "YYYY-MM-DD";
// A yes/no shown Y / N, or as a check box, X / blank.
inline constexpr std::string_view kYesNoPicture = "Y";
inline constexpr std::string_view kCheckBoxPicture = "X";

// The picture a field is typed and shown with: its own, or the date's default.
std::string effective_picture(const FieldProps& props);

// What an answer must be, as row 25 says it when one is refused ("NUMBER FROM 1 TO
// 999", "DATE AS DD/MM/YYYY"); one text per field, so every form says it alike. A
// text without a picture refuses only what is longer than its field.
std::string rule_message(const FieldProps& props, int length);
std::string length_message(int length);  // "AT MOST 8 CHARACTERS"

// Shown when a required field is left empty.
inline constexpr std::string_view kAnswerNeeded = "AN ANSWER IS NEEDED";

// A number as the messages and the file write it: the shortest decimal text that reads
// back as the same double (1, 999, 0.5, -10).
std::string number_text(double value);

// The code points of UTF-8 text (an invalid byte as U+FFFD), for counting cells.
std::u32string code_points(std::string_view utf8);

}  // namespace screenfiles
