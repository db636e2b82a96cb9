/*
 * Lets the user change the properties of one field through a menu screen, working on a copy until
 * the keep line is chosen. field_properties finds the run under the cursor, then loops:
 * shown_values turns the copy into texts, the menu returns a line, and change alters the copy by
 * that line. Texts are typed and shown in code page 437 but stored as UTF-8. On keep, used_by_kind
 * drops what the kind has no use for, keep_problems checks the rest, and set_props writes it into
 * the design's entries, which stay in screen order.
 */
#include "painter/field_screen.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "painter/fields.h"
#include "painter/value_line.h"
#include "screen/screen_ops.h"
#include "screenfiles/field_check.h"
#include "screenfiles/menu.h"
#include "screenfiles/menu_image.h"

namespace painter {

namespace {

using screenfiles::FieldKind;
using screenfiles::FieldProps;
using screenfiles::FieldRun;

constexpr const char* kScreen = "FIELDPROP";
// The menu's line numbers are the values of PropLine, so the last line is 12 and a line added to
// the enum moves this limit with it.
constexpr std::int16_t kLastLine = static_cast<std::int16_t>(PropLine::leave);
constexpr std::int16_t kBarColumn = 2;
constexpr std::int16_t kBarWidth = 42;
constexpr std::size_t kNumberMax = 24;
constexpr std::size_t kChoicesMax = 240;
// As long as a field can be: OK says when it is longer than this one.
constexpr std::size_t kPictureMax = 80;

constexpr const char* kNoField = "ALT-F: THE CURSOR IS ON NO FIELD; A FIELD IS A RUN OF \"@\"";

std::string yes_no(bool b) { return b ? "yes" : "no"; }

// Joins the choices in the form typed_choices reads back, so that an unchanged text gives the same
// list.
std::string choices_text(const std::vector<std::string>& choices) {
    std::string out;
    for (const std::string& c : choices) out += (out.empty() ? "" : ", ") + c;
    return out;
}

// Takes off spaces only, not tabs. The result is a view into the caller's text and must not
// outlive it.
std::string_view trimmed(std::string_view t) {
    while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
    while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
    return t;
}

// Choices typed as a list: "CASH, 30 DAYS, 60 DAYS".
std::vector<std::string> typed_choices(std::string_view text) {
    std::vector<std::string> out;
    for (;;) {
        // Without a comma, find gives npos and substr takes the whole rest as the last item. Empty
        // items are dropped, so "CASH,, 30 DAYS," gives two choices; the comma always divides, so
        // no choice can contain one.
        const std::size_t comma = text.find(',');
        if (const std::string_view item = trimmed(text.substr(0, comma)); !item.empty()) out.emplace_back(item);
        if (comma == std::string_view::npos) return out;
        text.remove_prefix(comma + 1);
    }
}

// A number as typed: none when empty; nullopt inside when it is no number.
std::optional<std::optional<double>> typed_number(std::string_view text) {
    text = trimmed(text);
    // An outer value with nothing inside: the bound is to be cleared, which is different from text
    // that cannot be read.
    if (text.empty()) return std::optional<double>{};
    // from_chars does not accept a leading plus sign, so it is taken off first: "+5" is read as 5.
    if (text.front() == '+') text.remove_prefix(1);
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must use up the whole text, so "12x" is refused although 12 was read. from_chars
    // also accepts "inf" and "nan", which isfinite turns away.
    if (ec != std::errc{} || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return std::optional<double>{value};
}

std::optional<int> typed_decimals(std::string_view text) {
    text = trimmed(text);
    if (text.empty()) return 0;
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // "2.5" is refused because reading stops at the point, and "-1" because of its sign; an empty
    // text has already become 0.
    if (ec != std::errc{} || end != text.data() + text.size() || value < 0) return std::nullopt;
    return value;
}

// What a picture is for the field's kind.
std::string_view picture_prompt(FieldKind k) {
    switch (k) {
    case FieldKind::date: return "DATE ORDER (DD/MM/YYYY, YYYY-MM-DD, ...)>";
    case FieldKind::yesno: return "Y (SHOWN Y OR N) OR X (A CHECK BOX)>";
    case FieldKind::text: return "PICTURE (9 DIGIT, A LETTER, N BOTH, X ANY, ! UPPER)>";
    case FieldKind::number:
    case FieldKind::choice: break;
    }
    return "PICTURE (NONE FOR A NUMBER OR A CHOICE)>";
}

FieldKind next_kind(FieldKind k) {
    // Goes round from choice back to text. The cast needs the kinds to have consecutive values
    // with choice as the last; a kind added after it would never be reached.
    return k == FieldKind::choice ? FieldKind::text : static_cast<FieldKind>(static_cast<int>(k) + 1);
}

// The screen drawn again while row 25 asks or says something, the line being changed
// highlighted; then the screen beneath it is back.
template <typename Ask>
auto with_screen_shown(const std::vector<std::string>& values, PropLine line, Ask ask) {
    screenfiles::MenuImage menu = screenfiles::show_menu_image(kScreen);
    screenfiles::show_field_texts(menu, values);
    const int r = menu.image.first_row + static_cast<int>(line);
    const int first = menu.image.first_col + kBarColumn - 1;
    for (int c = first; c < first + kBarWidth; ++c) {
        // Cells of the bar that fall outside the image are skipped, since the copy is read at the
        // same index just below.
        if (!menu.holds(r, c)) continue;
        const int i = screen::at(r, c);
        screen::screen_put_cell(static_cast<std::int16_t>(r), static_cast<std::int16_t>(c), menu.copy.chars[i],
                                screenfiles::highlight_attribute(menu.copy.attrs[i]));
    }
    // The answer is held until the cells beneath are back, so the caller goes on with the screen
    // already restored.
    auto answer = ask();
    screen::redraw_canvas(menu.saved.chars, menu.saved.attrs);
    screen::cursor_visible(1);
    return answer;
}

// A word on row 25 under the screen, until a key.
void say(const std::vector<std::string>& values, PropLine line, const std::string& message) {
    with_screen_shown(values, line, [&] {
        screen::show_message_line(message);
        screen::wait_any_key();
        // with_screen_shown stores and returns what it is given, so even a plain message has to
        // return some value.
        return 0;
    });
}

// A typed line's new value of a text; the old one on Esc.
void type_text(const std::vector<std::string>& values, PropLine line, std::string_view prompt, std::string& value,
               std::size_t max) {
    const auto typed =
        with_screen_shown(values, line, [&] { return edit_value(prompt, screenfiles::cp437_glyphs(value), max); });
    // A text confirmed unchanged keeps its stored bytes; it is not sent through code page 437 and
    // back, where a character the code page lacks could be lost.
    if (typed && *typed != screenfiles::cp437_glyphs(value)) value = utf8_text(*typed);
}

// The properties as the chosen line changes them: a value typed, or the next of its choices.
void change(FieldProps& p, PropLine line, const FieldRun& run) {
    // Taken before the change, so the screen behind the prompt shows the values as they still are.
    const std::vector<std::string> values = shown_values(p, run);
    switch (line) {
    case PropLine::name: type_text(values, line, "NAME (A LETTER, THEN LETTERS, DIGITS, _)>", p.name,
                                      screenfiles::kFieldNameMax); break;
    // Only the kind changes here. Minimum, choices or picture stay in the copy, so stepping past a
    // kind and round again loses nothing; used_by_kind drops them at the keep line.
    case PropLine::kind: p.kind = next_kind(p.kind); break;
    case PropLine::picture: type_text(values, line, picture_prompt(p.kind), p.picture, kPictureMax); break;
    case PropLine::minimum:
    case PropLine::maximum: {
        // A reference to one of the two bounds, so that both lines share the code below.
        std::optional<double>& bound = line == PropLine::minimum ? p.min : p.max;
        std::string text = bound ? screenfiles::number_text(*bound) : "";
        type_text(values, line, line == PropLine::minimum ? "MINIMUM>" : "MAXIMUM>", text, kNumberMax);
        // Unreadable text leaves the old bound and says so. An empty text is readable and clears
        // the bound.
        if (const auto n = typed_number(text)) bound = *n;
        else say(values, line, "NOT A NUMBER: " + screenfiles::cp437_glyphs(text));
        break;
    }
    case PropLine::decimals: {
        // The prompt takes two characters at most, so 99 is the highest number of decimals that
        // can be typed.
        std::string text = std::to_string(p.decimals);
        type_text(values, line, "DECIMALS>", text, 2);
        if (const auto d = typed_decimals(text)) p.decimals = *d;
        else say(values, line, "DECIMALS ARE A WHOLE NUMBER: " + screenfiles::cp437_glyphs(text));
        break;
    }
    case PropLine::choices: {
        std::string text = choices_text(p.choices);
        type_text(values, line, "CHOICES (CASH, 30 DAYS, ...)>", text, kChoicesMax);
        p.choices = typed_choices(text);
        break;
    }
    case PropLine::required: p.required = !p.required; break;
    case PropLine::hidden: p.hidden = !p.hidden; break;
    case PropLine::help: type_text(values, line, "HELP>", p.help, screenfiles::kHelpMax); break;
    case PropLine::keep:
    case PropLine::leave: break;
    }
}

// The field on `run` takes the properties, or has none when they are empty.
void set_props(screenfiles::DesignFields& fields, const FieldRun& run, const FieldProps& props) {
    auto& entries = fields.file.entries;
    const auto here = [&](const screenfiles::FieldEntry& e) {
        return e.row == run.row && e.column == run.column && e.length == run.length;
    };
    // The old entry goes first, so a field has one entry at most, and keeping empty properties
    // simply removes it.
    std::erase_if(entries, here);
    if (props.empty()) return;
    // Finds the first entry that lies after the run and inserts before it, which keeps the entries
    // in field_order; with none after it, the new entry goes to the end.
    const auto after = std::find_if(entries.begin(), entries.end(), [&](const screenfiles::FieldEntry& e) {
        return screenfiles::field_order(run.row, run.column, e.row, e.column);
    });
    entries.insert(after, {run.row, run.column, run.length, props});
}

}  // namespace

// The order must follow PropLine: index 0 is the field's place, and indexes 1 to 10 are the lines
// from name to help. The keep and leave lines have no value.
std::vector<std::string> shown_values(const FieldProps& p, const FieldRun& run) {
    // A number shows its decimals even when they are 0; other kinds show only a value left over
    // from an earlier kind.
    const bool number = p.kind == FieldKind::number;
    return {
        "ROW " + std::to_string(run.row) + " COL " + std::to_string(run.column) + " LEN " + std::to_string(run.length),
        screenfiles::cp437_glyphs(p.name),
        std::string(screenfiles::kind_name(p.kind)),
        screenfiles::cp437_glyphs(p.picture),
        p.min ? screenfiles::number_text(*p.min) : "",
        p.max ? screenfiles::number_text(*p.max) : "",
        number || p.decimals != 0 ? std::to_string(p.decimals) : "",
        screenfiles::cp437_glyphs(choices_text(p.choices)),
        yes_no(p.required),
        yes_no(p.hidden),
        screenfiles::cp437_glyphs(p.help),
    };
}

FieldProps used_by_kind(FieldProps p) {
    if (p.kind != FieldKind::number) {
        p.decimals = 0;
        p.min.reset();
        p.max.reset();
    }
    if (p.kind != FieldKind::choice) p.choices.clear();
    if (p.kind == FieldKind::number || p.kind == FieldKind::choice) p.picture.clear();
    return p;
}

std::vector<std::string> keep_problems(const FieldProps& props, const FieldRun& run,
                                       const screenfiles::DesignFields& fields) {
    std::vector<std::string> problems = screenfiles::props_problems(props, run.length);
    // Fields without a name never clash, so any number of them may be kept.
    if (props.name.empty()) return problems;
    for (const screenfiles::FieldEntry& e : fields.file.entries) {
        // The field's own entry is passed over, or keeping it again under its present name would
        // be refused.
        const bool this_one = e.row == run.row && e.column == run.column && e.length == run.length;
        if (!this_one && screenfiles::same_field_name(e.props.name, props.name)) {
            problems.push_back("NAME \"" + props.name + "\" IS TAKEN (ROW " + std::to_string(e.row) + " COL " +
                               std::to_string(e.column) + ")");
            break;
        }
    }
    return problems;
}

bool field_properties(EditorState& st, const screen::Canvas& cv) {
    const auto run = field_at(cv, st.cursor_row, st.cursor_col);
    if (!run) {
        screen::beep();
        screen::show_message_line(kNoField);
        st.row25 = Row25::message;
        return false;
    }
    const FieldProps* had = props_of(st.fields, *run);
    // A copy, so that leaving at any point drops the changes; st.fields is touched only by
    // set_props.
    FieldProps p = had != nullptr ? *had : FieldProps{};
    // Lives outside the loop so that the menu opens again on the line last chosen.
    int line = static_cast<int>(PropLine::name);
    for (;;) {
        const std::vector<std::string> values = shown_values(p, *run);
        line = screenfiles::menu_select(kScreen, 2, kLastLine, kBarColumn, kBarWidth, screenfiles::MenuEsc::leaves,
                                        {values, line});
        if (line < static_cast<int>(PropLine::name) || line == static_cast<int>(PropLine::leave)) return true;
        const auto chosen = static_cast<PropLine>(line);
        if (chosen != PropLine::keep) {
            change(p, chosen, *run);
            continue;
        }
        // The reduced properties are kept apart from p: if a problem is found, the loop goes on
        // with everything that was typed.
        const FieldProps kept = used_by_kind(p);
        const std::vector<std::string> problems = keep_problems(kept, *run, st.fields);
        if (problems.empty()) {
            set_props(st.fields, *run, kept);
            return true;
        }
        say(values, chosen, first_and_more(problems));
    }
}

}  // namespace painter
