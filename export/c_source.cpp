/*
 * Turns a form program into the text of a C source by filling the marks of a template. Each helper
 * renders one block from the FormProgram, such as a table, the struct members or the text of the
 * opening comment, and to_c_source hands the blocks over under their marks. Text goes in as C
 * literals through add_char, which both the wide and the narrow form use. The blocks refer to one
 * another by name, so member names, choice table numbers and the test for a named form must come
 * out alike in each.
 */
#include "export/c_source.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "export/program_text.h"
#include "host/colour_depth.h"
#include "export/templates.h"
#include "screenfiles/field_props.h"

namespace exporter {

namespace {

// The longest result here is an eight-digit escape such as \U0001f600, ten characters and the
// terminator, so 16 bytes hold it. snprintf would cut a longer format short without a sign.
std::string printed(const char* format, unsigned value) {
    char buf[16];
    std::snprintf(buf, sizeof buf, format, value);
    return buf;
}

// One initialiser for each piece: row, attribute, repeat count, text. Rows are counted from 1 in
// the output, so rows[0] is written as 1, and a row without runs adds no line.
std::string pieces_table(const FormProgram& program) {
    std::string out;
    for (std::size_t r = 0; r < program.rows.size(); ++r)
        for (const GlyphRun& run : program.rows[r])
            for (const Piece& p : pieces_of(run.text))
                out += "    {" + std::to_string(r + 1) + ", " + printed("0x%02X", run.attr) + ", " +
                       std::to_string(p.times) + ", " + c_wide_string(p.text) + "},\n";
    return out;
}

// The UTF-8 is decoded first, so that a letter of several bytes becomes one wide character and not
// one for each byte.
std::string wide_text(std::string_view utf8) { return c_wide_string(screenfiles::code_points(utf8)); }

// Names that C or the program's headers (curses, stdio, math, signal, errno) keep for
// themselves, which a member cannot take as they are.
bool reserved_in_c(std::string_view name) {
    // The last names belong to the generated program: to_c_source defines the macros NAMED and
    // FIELD_COUNT, and TEXT to CHOICE are the kinds as kind_constant spells them. A member called
    // NAMED would be replaced by 1 or 0 before the compiler saw it.
    static const std::string_view kReserved[] = {
        "auto", "break", "case", "char", "const", "continue", "default", "do", "double", "else", "enum", "extern",
        "float", "for", "goto", "if", "inline", "int", "long", "register", "restrict", "return", "short", "signed",
        "sizeof", "static", "struct", "switch", "typedef", "union", "unsigned", "void", "volatile", "while",
        "alignas", "alignof", "bool", "constexpr", "false", "nullptr", "true", "typeof", "thread_local",
        "errno", "stdin", "stdout", "stderr", "curscr", "newscr", "stdscr", "ttytype", "acs_map",
        "OK", "ERR", "TRUE", "FALSE", "EOF", "WEOF", "NULL", "BUFSIZ", "NAN", "INFINITY", "HUGE_VAL", "NAMED",
        "FIELD_COUNT", "TEXT", "NUMBER", "DATE", "YESNO", "CHOICE"};
    for (const std::string_view r : kReserved)
        if (name == r) return true;
    // The headers' families of constants: A_BOLD, KEY_UP, COLOR_RED, ACS_VLINE, SIGINT, EPIPE, M_PI.
    const bool upper = std::all_of(name.begin(), name.end(), [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'; });
    // The bare "E" takes in upper-case words that are no error code: EMAIL becomes EMAIL_, at the
    // cost of an underscore only. A name with a lower-case letter, such as Email, passes.
    for (const std::string_view prefix : {"A_", "KEY_", "COLOR_", "ACS_", "WACS_", "WA_", "SIG", "E", "M_", "FORM_"})
        if (upper && name.starts_with(prefix)) return true;
    return false;
}

// The kind decides the C type of the answer. Text and choice share the last line, with one element
// more than the field's length for the terminator: a length of 20 gives wchar_t name[21].
std::string member_declaration(const FormProgram& program, std::size_t n) {
    const FormField& f = program.fields[n];
    const std::string name = c_member_name(answer_key(program, n));
    switch (f.props.kind) {
    case screenfiles::FieldKind::number: return "double " + name + ";";
    case screenfiles::FieldKind::date: return "char " + name + "[11];";
    case screenfiles::FieldKind::yesno: return "int " + name + ";";
    case screenfiles::FieldKind::text:
    case screenfiles::FieldKind::choice: break;
    }
    return "wchar_t " + name + "[" + std::to_string(f.length + 1) + "];";
}

std::string members(const FormProgram& program) {
    std::string out;
    if (!named_form(program)) return out;
    for (std::size_t n = 0; n < program.fields.size(); ++n) out += "    " + member_declaration(program, n) + "\n";
    return out;
}

// What a program of one's own declares, as the opening comment shows it.
std::string declarations(const FormProgram& program) {
    std::vector<std::string> lines{"#include <wchar.h>"};
    if (named_form(program)) {
        lines.push_back("struct form_answers {");
        // The lines come from member_declaration, as those of members() do, so the struct shown in
        // the comment matches the one compiled.
        for (std::size_t n = 0; n < program.fields.size(); ++n) lines.push_back("    " + member_declaration(program, n));
        lines.push_back("};");
        lines.push_back("int run_form(struct form_answers *answers);");
        lines.push_back("void form_clear(struct form_answers *answers);");
    } else {
        lines.push_back("int run_form(wchar_t answers[][81]); // answers[" + std::to_string(program.fields.size()) +
                        "] at least");
    }
    lines.push_back("extern char form_problem[160];");
    std::string out;
    // The leading asterisk keeps each line in the style of the block comment it is set into.
    for (const std::string& l : lines) out += " *     " + l + "\n";
    return out;
}

// Tables are numbered by field from 1, so choices_3 belongs to fields[2], and field_entry must
// name the same number. A field without choices gets no table. NULL marks the end, as no count is
// written.
std::string choices_tables(const FormProgram& program) {
    std::string out;
    for (std::size_t n = 0; n < program.fields.size(); ++n) {
        const screenfiles::FieldProps& p = program.fields[n].props;
        if (p.choices.empty()) continue;
        std::vector<std::string> items;
        for (const std::string& c : p.choices) items.push_back(wide_text(c));
        items.push_back("NULL");
        out += wrapped(items, "static const wchar_t *const choices_" + std::to_string(n + 1) + "[] = {", "};", 4);
    }
    return out;
}

std::string kind_constant(screenfiles::FieldKind kind) {
    std::string name(screenfiles::kind_name(kind));
    // The shift by 'a' - 'A' is right for the letters a to z only; a digit or underscore in a
    // kind's name would come out as another character.
    for (char& c : name) c = static_cast<char>(c - 'a' + 'A');
    return name;
}

// A field with designated members: its place, the properties that differ from their
// defaults, its message and, in a named form, where its answer goes.
std::string field_entry(const FormProgram& program, std::size_t n) {
    const FormField& f = program.fields[n];
    const screenfiles::FieldProps& p = f.props;
    std::vector<std::string> items{".row = " + std::to_string(f.row), ".column = " + std::to_string(f.col),
                                   ".length = " + std::to_string(f.length), ".attr = " + printed("0x%02X", f.attr)};
    if (!p.name.empty()) items.push_back(".name = " + c_string(p.name));
    // C sets members left out of an initialiser to zero, so TEXT has to be the kind with value 0.
    // The same holds for the other properties omitted here.
    if (p.kind != screenfiles::FieldKind::text) items.push_back(".kind = " + kind_constant(p.kind));
    if (!p.picture.empty()) items.push_back(".picture = " + wide_text(p.picture));
    if (p.decimals != 0) items.push_back(".decimals = " + std::to_string(p.decimals));
    // The flag goes with the limit because a minimum of 0 would otherwise look the same as no
    // minimum.
    if (p.min) items.push_back(".has_min = 1, .min = " + screenfiles::number_text(*p.min));
    if (p.max) items.push_back(".has_max = 1, .max = " + screenfiles::number_text(*p.max));
    if (!p.choices.empty()) items.push_back(".choices = choices_" + std::to_string(n + 1));
    if (p.required) items.push_back(".required = 1");
    if (p.hidden) items.push_back(".hidden = 1");
    if (!p.help.empty()) items.push_back(".help = " + wide_text(p.help));
    items.push_back(".message = " + wide_text(f.message));
    // The name passes through c_member_name as in member_declaration; a reserved key written bare
    // here would name no member of the struct.
    if (named_form(program))
        items.push_back(".member = offsetof(struct form_answers, " + c_member_name(answer_key(program, n)) + ")");
    return wrapped(items, "    {", "},", 5);
}

std::string fields_table(const FormProgram& program) {
    std::string out;
    for (std::size_t n = 0; n < program.fields.size(); ++n) out += field_entry(program, n);
    return out;
}

// The common part of both literals: the character as it stands, or its escape.
void add_char(std::string& out, char32_t c, char32_t before) {
    if (c == U'"' || c == U'\\' || (c == U'?' && before == U'?')) {
        out += '\\';
        out += static_cast<char>(c);
    } else if (c >= 0x20 && c < 0x7F) {
        out += static_cast<char>(c);
    } else if (c < 0xA0) {
        out += printed("\\%03o", c);
    } else if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) {
        out += "\\ufffd";  // no character: nothing in a design gives one
    } else if (c <= 0xFFFF) {
        out += printed("\\u%04x", c);
    } else {
        out += printed("\\U%08x", c);
    }
}

}  // namespace

std::string c_member_name(std::string_view key) {
    return reserved_in_c(key) ? std::string(key) + "_" : std::string(key);
}

std::string c_wide_string(std::u32string_view text) {
    std::string out = "L\"";
    char32_t before = 0;
    for (const char32_t c : text) {
        add_char(out, c, before);
        // The character itself is kept, not its escape, so each further question mark in a run is
        // escaped too.
        before = c;
    }
    return out + "\"";
}

std::string c_string(std::string_view bytes) {
    std::string out = "\"";
    char32_t before = 0;
    for (const char ch : bytes) {
        const auto b = static_cast<std::uint8_t>(ch);
        if (b >= 0x7F) out += printed("\\%03o", b);
        else add_char(out, b, before);
        before = b;
    }
    return out + "\"";
}

std::string to_c_source(const FormProgram& program) {
    // NAMED, the members and the offsets in the field table all depend on named_form, so they
    // change together. FIELD_COUNT equals the entries of the field table, since fields_table
    // writes one for each field.
    return fill_template(
        kCTemplate,
        {
            {"@PIECES@", pieces_table(program)},
            {"@FIELD_COUNT@", "#define FIELD_COUNT " + std::to_string(program.fields.size()) + "\n"},
            {"@NAMED@", std::string("#define NAMED ") + (named_form(program) ? "1" : "0") + "\n"},
            {"@ANSWER_MEMBERS@", members(program)},
            {"@DECLARATIONS@", declarations(program)},
            {"@CHOICES@", choices_tables(program)},
            {"@FIELDS@", fields_table(program)},
            {"@ANSWER_NEEDED@", "static const wchar_t answer_needed[] = " + wide_text(screenfiles::kAnswerNeeded) + ";\n"},
            {"@BORDER@", "static const int border_colour = " + std::to_string(program.border) + ";\n"},
            {"@COLOURS_256@", "static const short colours_256[16] = {" + number_list(host::terminal_colours_256()) + "};\n"},
            {"@COLOURS_16@", "static const short colours_16[16] = {" + number_list(host::terminal_colours_16()) + "};\n"},
        },
        {{"@NAME@", comment_name(program.design)}});
}

}  // namespace exporter
