/*
 * Turns a form program into Python source. Rows and fields each become the text of a table, every
 * string in them passing through python_string, and to_python puts these tables and a few
 * constants into the template. The helpers keep no state; each returns its piece of text, and the
 * table builders end every line with a line feed.
 */
#include "export/python.h"

#include <cstdio>
#include <vector>

#include "export/program_text.h"
#include "host/colour_depth.h"
#include "export/templates.h"
#include "screenfiles/field_props.h"

namespace exporter {

namespace {

constexpr std::size_t kWidth = 79;

// Pads with zeros to at least the given number of digits; the callers ask for 8 at most, which
// fits the buffer.
std::string hex(unsigned value, int digits) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%0*x", digits, value);
    return buf;
}

std::string attribute(std::uint8_t attr) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "0x%02X", attr);
    return buf;
}

// A piece "ab" with times 3 becomes "ab" * 3. Python's * binds tighter than +, so the joined
// pieces need no brackets.
std::string run_expression(const GlyphRun& run) {
    std::string out;
    for (const Piece& p : pieces_of(run.text)) {
        if (!out.empty()) out += " + ";
        out += python_string(p.text);
        if (p.times > 1) out += " * " + std::to_string(p.times);
    }
    return out;
}

std::string rows_table(const FormProgram& program) {
    std::string out;
    for (const auto& row : program.rows) {
        std::string line = "    [";
        for (std::size_t i = 0; i < row.size(); ++i) {
            std::string item = "(" + attribute(row[i].attr) + ", " + run_expression(row[i]) + ")";
            // The row's closing bracket is added before the width test, so it can't push the last
            // line past kWidth.
            item += i + 1 < row.size() ? "," : "],";
            // A long row goes on over more lines, a run at a time.
            if (i > 0 && line.size() + 1 + item.size() > kWidth) {
                out += line + "\n";
                // Five blanks put the run under the first one, which follows four blanks and a
                // bracket.
                line = "     " + item;
            } else {
                line += (i > 0 ? " " : "") + item;
            }
        }
        out += line + "\n";
    }
    return out;
}

// Decodes first, so that a character of several UTF-8 bytes becomes one escape, not one for each
// byte.
std::string py_text(std::string_view utf8) { return python_string(screenfiles::code_points(utf8)); }

// A field as Field(row, column, length, attr, key=value...): the properties that
// differ from their defaults, then its message; long ones go on over more lines.
std::string field_entry(const FormField& f) {
    const screenfiles::FieldProps& p = f.props;
    // These four go by position and so must come first: Python allows no positional argument after
    // a keyword one.
    std::vector<std::string> items{std::to_string(f.row), std::to_string(f.col), std::to_string(f.length),
                                   attribute(f.attr)};
    if (!p.name.empty()) items.push_back("name=" + py_text(p.name));
    if (p.kind != screenfiles::FieldKind::text) items.push_back("kind=" + py_text(screenfiles::kind_name(p.kind)));
    if (!p.picture.empty()) items.push_back("picture=" + py_text(p.picture));
    if (p.decimals != 0) items.push_back("decimals=" + std::to_string(p.decimals));
    // Tests whether a limit is set, not its value, so a minimum of 0 is written too.
    if (p.min) items.push_back("min=" + screenfiles::number_text(*p.min));
    if (p.max) items.push_back("max=" + screenfiles::number_text(*p.max));
    if (!p.choices.empty()) {
        std::string list;
        for (const std::string& c : p.choices) list += (list.empty() ? "" : ", ") + py_text(c);
        // Python needs the comma in a tuple of one: ("A",) is a tuple, ("A") just a string.
        items.push_back("choices=(" + list + (p.choices.size() == 1 ? ",)" : ")"));
    }
    if (p.required) items.push_back("required=True");
    if (p.hidden) items.push_back("hidden=True");
    if (!p.help.empty()) items.push_back("help=" + py_text(p.help));
    // Written even when empty, unlike the optional properties above.
    items.push_back("message=" + py_text(f.message));
    // The indent of 10 is the length of the opening text, so further lines start under the row
    // number.
    return wrapped(items, "    Field(", "),", 10, kWidth);
}

std::string fields_table(const FormProgram& program) {
    std::string out;
    for (const FormField& f : program.fields) out += field_entry(f);
    return out;
}

}  // namespace

std::string python_string(std::u32string_view text) {
    std::string out = "\"";
    for (const char32_t c : text) {
        if (c == U'"' || c == U'\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else if (c < 0x80) {
            // Only control characters and 7Fh get here; a line feed becomes \x0a, which keeps the
            // literal on one line.
            out += "\\x" + hex(c, 2);
        } else if (c <= 0xFFFF) {
            out += "\\u" + hex(c, 4);
        } else {
            out += "\\U" + hex(c, 8);
        }
    }
    return out + "\"";
}

std::string to_python(const FormProgram& program) {
    // Each constant ends in a line feed because its value replaces the whole template line, line
    // end included.
    return fill_template(kPythonTemplate,
                         {
                             {"@ROWS@", rows_table(program)},
                             {"@FIELDS@", fields_table(program)},
                             {"@BORDER@", "BORDER = " + std::to_string(program.border) + "\n"},
                             {"@ANSWER_NEEDED@", "ANSWER_NEEDED = " + py_text(screenfiles::kAnswerNeeded) + "\n"},
                             {"@COLOURS_256@", "COLOURS_256 = (" + number_list(host::terminal_colours_256()) + ")\n"},
                             {"@COLOURS_16@", "COLOURS_16 = (" + number_list(host::terminal_colours_16()) + ")\n"},
                         },
                         {{"@NAME@", comment_name(program.design)}});
}

}  // namespace exporter
