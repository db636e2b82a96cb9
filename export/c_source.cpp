#include "export/c_source.h"

#include <cstdio>

#include "export/program_text.h"
#include "export/templates.h"

namespace exporter {

namespace {

std::string printed(const char* format, unsigned value) {
    char buf[16];
    std::snprintf(buf, sizeof buf, format, value);
    return buf;
}

std::string pieces_table(const FormProgram& program) {
    std::string out;
    for (std::size_t r = 0; r < program.rows.size(); ++r)
        for (const GlyphRun& run : program.rows[r])
            for (const Piece& p : pieces_of(run.text))
                out += "    {" + std::to_string(r + 1) + ", " + printed("0x%02X", run.attr) + ", " +
                       std::to_string(p.times) + ", " + c_wide_string(p.text) + "},\n";
    return out;
}

std::string fields_table(const FormProgram& program) {
    std::string out;
    for (const FormField& f : program.fields)
        out += "    {" + std::to_string(f.row) + ", " + std::to_string(f.col) + ", " + std::to_string(f.length) + ", " +
               printed("0x%02X", f.attr) + "},\n";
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

std::string c_wide_string(std::u32string_view text) {
    std::string out = "L\"";
    char32_t before = 0;
    for (const char32_t c : text) {
        add_char(out, c, before);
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
    return fill_template(
        kCTemplate,
        {
            {"@PIECES@", pieces_table(program)},
            {"@FIELD_COUNT@", "#define FIELD_COUNT " + std::to_string(program.fields.size()) + "\n"},
            {"@FIELDS@", fields_table(program)},
            {"@BORDER@", "static const int border_colour = " + std::to_string(program.border) + ";\n"},
            {"@COLOURS_256@", "static const short colours_256[16] = {" + number_list(curses_colours_256()) + "};\n"},
            {"@COLOURS_16@", "static const short colours_16[16] = {" + number_list(curses_colours_16()) + "};\n"},
        },
        {{"@NAME@", comment_name(program.design)}, {"@COUNT@", std::to_string(program.fields.size())}});
}

}  // namespace exporter
