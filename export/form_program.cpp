/*
 * Builds the language-neutral model of a design that the program writers work from. form_program
 * walks the cell grid row by row, merging neighbouring cells into runs of one attribute and
 * translating each byte to a glyph, then takes over the fields and the border colour. The
 * remaining functions answer questions about that model or reshape its text, and keep no state
 * between calls.
 */
#include "export/form_program.h"

#include "host/glyphs.h"
#include "pc/charset.h"
#include "screen/canvas.h"

namespace exporter {

std::string comment_name(std::string_view design) {
    std::string out;
    for (const char ch : design) {
        const bool plain = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') ||
                           ch == '_' || ch == '-' || ch == '.';
        // Works byte by byte, so a two-byte UTF-8 letter becomes two underscores.
        out += plain ? ch : '_';
    }
    return out.empty() ? "FORM" : out;
}

char32_t glyph_of(std::uint8_t cp437) {
    std::string_view utf8 = host::glyph_utf8(cp437);
    return pc::utf8_decode_front(utf8).value_or(U'?');
}

// The high four bits hold background and blink: 17h and 1Eh match, 17h and 27h do not.
bool blank_looks_alike(std::uint8_t a, std::uint8_t b) { return (a & 0xF0) == (b & 0xF0); }

namespace {

std::vector<GlyphRun> runs_of_row(const ScreenCells& cells, int row) {
    std::vector<GlyphRun> runs;
    bool only_blanks = false;  // the last run holds blanks alone so far
    for (int c = 1; c <= kCols; ++c) {
        const pc::Cell cell = cells.at(row, c);
        const bool blank = is_blank(cell);
        // A cell joins the last run if the attributes are equal, or if it is a blank that looks
        // the same there. only_blanks stays true only while no glyph has fixed the run's colour.
        if (!runs.empty() && (runs.back().attr == cell.attr || (blank && blank_looks_alike(runs.back().attr, cell.attr)))) {
            only_blanks = only_blanks && blank;
        } else if (!runs.empty() && only_blanks && blank_looks_alike(runs.back().attr, cell.attr)) {
            // Safe to recolour because the run has shown no foreground yet: blanks in 07h followed
            // by "A" in 0Fh become one run in 0Fh.
            runs.back().attr = cell.attr;  // blanks before it take its attribute
            only_blanks = false;
        } else {
            runs.push_back(GlyphRun{cell.attr, {}});
            only_blanks = blank;
        }
        runs.back().text += glyph_of(cell.ch);
    }
    return runs;
}

}  // namespace

FormProgram form_program(std::string_view design, const ScreenCells& cells, std::vector<FormField> fields) {
    FormProgram p;
    // Without a slash rfind gives npos, and npos + 1 wraps to 0, which keeps the whole name.
    p.design = std::string(design.substr(design.rfind('/') + 1));
    for (int r = 1; r <= screen::kDesignRows; ++r) p.rows.push_back(runs_of_row(cells, r));
    p.fields = std::move(fields);
    p.border = cells.border & 0x0F;
    return p;
}

bool named_form(const FormProgram& program) {
    for (const FormField& f : program.fields)
        if (!f.props.name.empty()) return true;
    return false;
}

std::string answer_key(const FormProgram& program, std::size_t n) {
    const std::string& name = program.fields[n].props.name;
    return name.empty() ? "_" + std::to_string(n + 1) : name;
}

std::vector<Piece> pieces_of(std::u32string_view text) {
    std::vector<Piece> out;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t j = i;
        while (j < text.size() && text[j] == text[i]) ++j;
        const int same = static_cast<int>(j - i);
        if (same >= kRepeatFrom) {
            out.push_back(Piece{std::u32string(1, text[i]), same});
        } else {
            // Short stretches gather in one text piece, and a new one opens only at the start or
            // after a repeat: "ab----c" gives "ab", "-" four times, "c". This relies on
            // kRepeatFrom being above 1, since times marks the kind.
            if (out.empty() || out.back().times != 1) out.push_back(Piece{});
            out.back().text.append(text.substr(i, j - i));
        }
        i = j;
    }
    return out;
}

}  // namespace exporter
