// The Python and C programs of vrmexport, from any design, field list and design name:
// every byte printable ASCII or a line feed, every literal one its language reads, and
// the tables, read back by readers of our own (no interpreter, no compiler), give the
// design's glyphs and attributes cell for cell (a blank's background and blink) and
// the fields in order with their names, pictures, choices, help and messages.
// Input: the cells (a character byte and an Attribute each, row by row; missing ones
// blank in 07h), the field list NAME.dfd, the design name, the fields' properties
// NAME.fields (none when empty).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "export/c_source.h"
#include "export/form_fields.h"
#include "export/form_program.h"
#include "export/python.h"
#include "fuzz/support/fuzz_host.h"
#include "fuzz/support/fuzz_input.h"
#include "fuzz/support/work_folder.h"
#include "screenfiles/field_props.h"

namespace {

using exporter::FormField;

// What the program's tables must give back.
struct Expected {
    // Index 0 is row 1. Position i of a row's glyphs and position i of its attributes are the same
    // cell, and shows_as relies on that pairing.
    std::vector<std::u32string> glyphs;  // rows 1..24
    std::vector<std::vector<std::uint8_t>> attrs;
    std::vector<FormField> fields;
};

// Gives -1 for a character that is no hex digit. is_hex tests for that, so digits are added up
// only after is_hex has said yes.
int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
bool is_hex(char c) { return hex_value(c) >= 0; }
bool is_octal(char c) { return c >= '0' && c <= '7'; }

// Reads source text from a position, as the language's lexer would.
class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}
    // Public because the table checks set it straight from a search. A result of npos has to be
    // checked before the next take, as substr throws when its start lies past the end.
    std::size_t pos = 0;

    bool at_end() const { return pos >= text_.size(); }
    // Past the end it gives a NUL, which is no digit, quote or bracket, so loops that test for
    // those characters stop there. check_bytes has run before the readers, so a NUL cannot be part
    // of the text itself.
    char peek(std::size_t ahead = 0) const { return pos + ahead < text_.size() ? text_[pos + ahead] : '\0'; }
    void skip_blanks() {
        while (!at_end() && (peek() == ' ' || peek() == '\n')) ++pos;
    }
    // Skips spaces and line feeds first, so a table may be laid out over several lines. On failure
    // the word stays unread, though the blanks before it are gone; a caller can therefore try one
    // word and then another at the same place. It compares characters only and does not ask that a
    // word end there.
    bool take(std::string_view word) {
        skip_blanks();
        if (text_.substr(pos, word.size()) != word) return false;
        pos += word.size();
        return true;
    }
    void expect(std::string_view word, const char* what) { fuzz::check(take(word), what); }
    // Reads 0x or 0X and hex digits, or else decimal digits, so 0x1F gives 1 * 16 + 15 = 31. No
    // sign is read: a minus leaves no digit taken, and the check fails.
    long number() {
        skip_blanks();
        long value = 0;
        bool any = false;
        if (peek() == '0' && (peek(1) == 'x' || peek(1) == 'X')) {
            pos += 2;
            for (; is_hex(peek()); any = true) value = value * 16 + hex_value(text_[pos++]);
        } else {
            for (; peek() >= '0' && peek() <= '9'; any = true) value = value * 10 + (text_[pos++] - '0');
        }
        fuzz::check(any, "a number was expected in a table");
        return value;
    }
    // Searches from pos onwards but returns a place counted from the start of the text, so the
    // result can be stored in pos as it is.
    std::size_t find(std::string_view s) const { return text_.find(s, pos); }

    // Takes exactly n digits and leaves a further one as text: after \x, the characters 412 give
    // 41h, the letter A, and then a plain 2.
    long hex_digits(int n) {
        long v = 0;
        for (int i = 0; i < n; ++i) {
            fuzz::check(is_hex(peek()), "an escape lacks its hex digits");
            v = v * 16 + hex_value(text_[pos++]);
        }
        return v;
    }

    // A Python string in double quotes, from its opening quote.
    std::u32string python_string() {
        // take skips blanks, so strings on different lines can be read one after another. From
        // here on the position moves by single characters, since a space inside the quotes belongs
        // to the string.
        expect("\"", "a Python string was expected");
        std::u32string out;
        for (;;) {
            fuzz::check(!at_end() && peek() != '\n', "a Python string runs past its line");
            const char c = text_[pos++];
            if (c == '"') return out;
            if (c != '\\') {
                out += static_cast<char32_t>(static_cast<unsigned char>(c));
                continue;
            }
            const char e = text_[pos++];
            switch (e) {
            case '\\': out += U'\\'; break;
            case '"': out += U'"'; break;
            case '\'': out += U'\''; break;
            case 'n': out += U'\n'; break;
            case 't': out += U'\t'; break;
            case 'r': out += U'\r'; break;
            case 'b': out += U'\b'; break;
            case 'x': out += static_cast<char32_t>(hex_digits(2)); break;
            case 'u': out += static_cast<char32_t>(hex_digits(4)); break;
            case 'U': {
                const long v = hex_digits(8);
                fuzz::check(v <= 0x10FFFF, "a \\U escape past U+10FFFF");
                out += static_cast<char32_t>(v);
                break;
            }
            // The escapes listed above are the ones accepted. Python keeps the backslash of an
            // escape it does not know, so such a string would hold one character more than was
            // meant.
            default: fuzz::check(false, "an escape Python does not read as the writer meant"); break;
            }
        }
    }

    // A C wide string, from its L.
    std::u32string c_wide_string() {
        expect("L\"", "a C wide string was expected");
        return c_string_body();
    }

    // Starts just after the opening quote, so it serves wide and plain strings alike; the caller
    // has taken the L and the quote. It returns with the position after the closing quote.
    std::u32string c_string_body() {
        std::u32string out;
        for (;;) {
            fuzz::check(!at_end() && peek() != '\n', "a C string runs past its line");
            const char c = text_[pos++];
            if (c == '"') return out;
            if (c != '\\') {
                out += static_cast<char32_t>(static_cast<unsigned char>(c));
                continue;
            }
            const char e = text_[pos++];
            char32_t v = 0;
            if (is_octal(e)) {
                // Steps back so that the loop reads the first digit too. C takes at most three
                // octal digits: \1012 is 1, then 1 * 8 + 0 = 8, then 8 * 8 + 1 = 65, the letter A,
                // followed by a plain 2.
                --pos;
                for (int i = 0; i < 3 && is_octal(peek()); ++i) v = v * 8 + static_cast<char32_t>(text_[pos++] - '0');
            } else if (e == 'u' || e == 'U') {
                v = static_cast<char32_t>(hex_digits(e == 'u' ? 4 : 8));
                // C forbids universal character names below A0h apart from these three characters,
                // and the surrogates D800h to DFFFh as well, so a compiler would refuse a literal
                // that held one.
                fuzz::check(v >= 0xA0 || v == U'$' || v == U'@' || v == U'`', "a universal character name below A0h");
                fuzz::check((v < 0xD800 || v > 0xDFFF) && v <= 0x10FFFF, "a universal character name of no character");
            } else if (e == 'x') {
                fuzz::check(false, "a hex escape, which takes every hex digit after it");
            } else {
                // The two lists run in step: the letter's index in the first picks the character
                // in the second. The letter n is at index 7 in both. An escape added to one list
                // needs its partner at the same place in the other.
                const std::string_view simple = "\\\"'?abfnrtv";
                fuzz::check(simple.find(e) != std::string_view::npos, "an escape C does not have");
                const std::u32string_view values = U"\\\"'?\a\b\f\n\r\t\v";
                v = values[simple.find(e)];
            }
            out += v;
        }
    }

private:
    // A view and not a copy: the program text must outlive its Reader.
    std::string_view text_;
};

// The attributes read back show what the design's do: each cell's exactly, but a
// blank's, which may differ in the foreground it does not show.
bool shows_as(const std::vector<std::uint8_t>& got, const std::vector<std::uint8_t>& want, const std::u32string& glyphs) {
    // The sizes are compared first because the loop indexes both lists together. The glyphs are
    // the wanted ones, and callers have compared the row's glyphs before they come here.
    if (got.size() != want.size()) return false;
    for (std::size_t i = 0; i < got.size(); ++i) {
        // The test is on the glyph and not on the character byte, so any byte that is shown as a
        // space counts as a blank.
        const bool blank = glyphs[i] == U' ';
        if (got[i] != want[i] && !(blank && exporter::blank_looks_alike(got[i], want[i]))) return false;
    }
    return true;
}

void check_bytes(const std::string& program, const char* which) {
    // Where char is signed, bytes from 80h up are negative and fail the lower bound; where it is
    // unsigned, they fail the upper one. DEL, 7Fh, is refused too.
    for (const char ch : program)
        fuzz::check(ch == '\n' || (ch >= 0x20 && ch < 0x7F), which);
}

// Every line outside the docstrings: its strings closed on it, its escapes Python's.
// The docstrings are the program's own text; a line holding one or two of their
// quotes opens, closes or holds one.
void check_python_lexically(const std::string& program) {
    // Carries over from line to line. A line with an odd number of triple quotes flips it; a
    // docstring that opens and closes on one line has two and leaves it alone. Either way, a line
    // with triple quotes is not read for strings.
    bool in_docstring = false;
    std::size_t start = 0;
    while (start < program.size()) {
        const std::size_t end = program.find('\n', start);
        fuzz::check(end != std::string::npos, "the Python program does not end with a line feed");
        const std::string_view line(program.data() + start, end - start);
        start = end + 1;
        int quotes = 0;
        // Goes on three characters after each find, so that the quotes of one mark are not counted
        // again in the next.
        for (std::size_t at = line.find("\"\"\""); at != std::string_view::npos; at = line.find("\"\"\"", at + 3)) ++quotes;
        if (in_docstring || quotes > 0) {
            if (quotes % 2 == 1) in_docstring = !in_docstring;
            continue;
        }
        // The reader sees this one line only, so a string still open at the line's end meets
        // at_end inside python_string and fails there.
        Reader r(line);
        while (!r.at_end()) {
            // The rest of the line is a comment, where a lone quote opens no string.
            if (r.peek() == '#') break;
            if (r.peek() == '"') {
                r.python_string();
                continue;
            }
            ++r.pos;
        }
    }
    fuzz::check(!in_docstring, "a docstring never closes");
}

// What a program's table gives back of a field: its place and attribute, and the
// texts it carries, each as code points.
struct FieldRead {
    // The defaults matter: a keyword or member that the program leaves out reads back as an empty
    // text, which matches only if the field's own text is empty.
    int row = 0, col = 0, length = 0, attr = 0;
    std::u32string name, picture, help, message;
    std::vector<std::u32string> choices;
};

// Both sides are compared as code points, so the way a character was escaped makes no difference.
// The C check passes false for the choices, because there they stand in arrays of their own that
// check_c_tables reads apart.
bool same_field(const FieldRead& got, const FormField& want, bool with_choices) {
    const auto cp = [](const std::string& s) { return screenfiles::code_points(s); };
    std::vector<std::u32string> choices;
    for (const std::string& c : want.props.choices) choices.push_back(cp(c));
    return got.row == want.row && got.col == want.col && got.length == want.length && got.attr == want.attr &&
           got.name == cp(want.props.name) && got.picture == cp(want.props.picture) && got.help == cp(want.props.help) &&
           got.message == cp(want.message) && (!with_choices || got.choices == choices);
}

// A value of a Python keyword or a C member: a string is kept, anything else (a
// number, a word, a call) is passed over up to the next comma or closing bracket.
std::u32string skip_or_string(Reader& r, bool c) {
    r.skip_blanks();
    if (!c && r.peek() == '"') return r.python_string();
    if (c && r.peek() == 'L' && r.peek(1) == '"') return r.c_wide_string();
    if (c && r.peek() == '"') {
        ++r.pos;
        return r.c_string_body();
    }
    // Counts open parentheses so that a comma inside a call does not end the value: in f(a, b),
    // the first comma is passed at depth 1 and the one after the closing parenthesis stops the
    // loop. The stopping character stays unread for the caller.
    int depth = 0;
    while (!r.at_end() && (depth > 0 || (r.peek() != ',' && r.peek() != ')' && r.peek() != '}'))) {
        if (r.peek() == '(') ++depth;
        if (r.peek() == ')') --depth;
        ++r.pos;
    }
    return {};
}

// Python: Field(row, column, length, attr, key=value, ...),
FieldRead read_python_field(Reader& r) {
    // The first four values go by position and the rest by keyword, in any order. The loop ends at
    // the first place without a comma, which must then be the field's closing parenthesis.
    FieldRead f;
    r.expect("Field(", "a field is missing from the Python program");
    f.row = static_cast<int>(r.number());
    r.expect(",", "a field lacks a comma");
    f.col = static_cast<int>(r.number());
    r.expect(",", "a field lacks a comma");
    f.length = static_cast<int>(r.number());
    r.expect(",", "a field lacks a comma");
    f.attr = static_cast<int>(r.number());
    while (r.take(",")) {
        r.skip_blanks();
        std::string key;
        while (!r.at_end() && r.peek() != '=') key += r.peek(), ++r.pos;
        r.expect("=", "a keyword lacks its =");
        if (key == "choices") {
            r.expect("(", "choices are no tuple");
            while (!r.take(")")) {
                r.skip_blanks();
                f.choices.push_back(r.python_string());
                // The comma is optional here, so both a tuple of one, written ("Yes",), and a
                // longer one with no comma at its end are read.
                r.take(",");
            }
            continue;
        }
        // The value is read before the key is looked at, so an unknown keyword is passed over
        // whole and the reader still stands at the next comma.
        const std::u32string value = skip_or_string(r, false);
        if (key == "name") f.name = value;
        else if (key == "picture") f.picture = value;
        else if (key == "help") f.help = value;
        else if (key == "message") f.message = value;
    }
    r.expect("),", "a field does not close");
    return f;
}

// C: {.row = N, .column = N, .length = N, .attr = 0xNN, .member = value, ...},
FieldRead read_c_field(Reader& r) {
    FieldRead f;
    r.expect("{", "a field is missing from the C program");
    // The first member has no comma before it. Because first is tested before take, no comma is
    // looked for until one member has been read.
    for (bool first = true; first || r.take(","); first = false) {
        r.expect(".", "a member is not designated");
        std::string key;
        while (!r.at_end() && r.peek() != ' ' && r.peek() != '=') key += r.peek(), ++r.pos;
        r.expect("=", "a member lacks its =");
        if (key == "row" || key == "column" || key == "length" || key == "attr") {
            const int n = static_cast<int>(r.number());
            (key == "row" ? f.row : key == "column" ? f.col : key == "length" ? f.length : f.attr) = n;
            continue;
        }
        // A member whose value is no string, such as the name of an array, is passed over here and
        // gives an empty text that no branch below keeps unless the key is one of the four.
        const std::u32string value = skip_or_string(r, true);
        if (key == "name") f.name = value;
        else if (key == "picture") f.picture = value;
        else if (key == "help") f.help = value;
        else if (key == "message") f.message = value;
    }
    r.expect("},", "a field does not close");
    return f;
}

void check_python_tables(const std::string& program, const Expected& want) {
    Reader r(program);
    // The line feed in the search ties the name to the start of a line. The expect below skips it
    // as a blank and takes the words again, which leaves the reader just inside the bracket.
    r.pos = program.find("\nROWS = [");
    fuzz::check(r.pos != std::string::npos, "no ROWS table");
    r.expect("ROWS = [", "no ROWS table");
    for (std::size_t row = 0; row < 24; ++row) {
        r.expect("[", "a row does not open");
        std::u32string glyphs;
        std::vector<std::uint8_t> attrs;
        // A row is a list of runs, each an attribute and a text; the text is strings joined by +,
        // any of them repeated by *. A run (0x07, " " * 78 + "ab") gives 78 blanks and two
        // letters, 80 cells in attribute 07h.
        do {
            r.expect("(", "a run does not open");
            const long attr = r.number();
            r.expect(",", "a run lacks its comma");
            std::u32string text;
            do {
                r.skip_blanks();
                std::u32string piece = r.python_string();
                long times = 1;
                if (r.take("*")) times = r.number();
                for (long i = 0; i < times; ++i) text += piece;
            } while (r.take("+"));
            r.expect(")", "a run does not close");
            glyphs += text;
            // One attribute for each code point of the run, so the two lists stay in step. A row
            // of the wrong width is caught by the comparison with the wanted glyphs.
            attrs.insert(attrs.end(), text.size(), static_cast<std::uint8_t>(attr));
        } while (r.take(","));
        r.expect("]", "a row does not close");
        r.expect(",", "a row lacks its comma");
        fuzz::check(glyphs == want.glyphs[row], "a row's glyphs read back wrong from the Python program");
        fuzz::check(shows_as(attrs, want.attrs[row], want.glyphs[row]),
                    "a row's attributes read back wrong from the Python program");
    }
    r.expect("]", "the ROWS table holds more than 24 rows");
    // Searches from the end of the rows, so the field table has to come after them.
    r.pos = r.find("\nFIELDS = [");
    fuzz::check(r.pos != std::string::npos, "no FIELDS table after the rows");
    r.expect("FIELDS = [", "no FIELDS table after the rows");
    // Each pass reads one field and compares it with the next of the list, so the order counts
    // too. Too few fields fail at the opening word, too many at the closing bracket below.
    for (const FormField& f : want.fields)
        fuzz::check(same_field(read_python_field(r), f, true), "a field read back wrong from the Python program");
    r.expect("]", "the FIELDS table holds more fields than the list");
}

// Comments closed, strings closed on their lines with C's escapes; no two question
// marks anywhere, so no trigraph, in a string or a comment.
void check_c_lexically(const std::string& program) {
    // A compiler that honours trigraphs replaces them before it looks for strings and comments, so
    // a pair of question marks matters in either.
    fuzz::check(program.find("??") == std::string::npos, "two question marks in the C program: a trigraph");
    Reader r(program);
    while (!r.at_end()) {
        if (r.peek() == '/' && r.peek(1) == '*') {
            const std::size_t close = r.find("*/");
            fuzz::check(close != std::string::npos, "a C comment never closes");
            r.pos = close + 2;
        } else if (r.peek() == '"') {
            // Steps over the quote, since c_string_body starts after it. The L of a wide string
            // has already gone by as an ordinary character, so both kinds are read here.
            ++r.pos;
            r.c_string_body();
        } else if (r.peek() == '\'') {
            // The program's own character constants: one character or one escape.
            r.pos += r.peek(1) == '\\' ? 4 : 3;
        } else {
            ++r.pos;
        }
    }
}

void check_c_tables(const std::string& program, const Expected& want, std::string_view name) {
    Reader r(program);
    r.pos = program.find("screen_pieces[] = {");
    fuzz::check(r.pos != std::string::npos, "no table of pieces");
    r.expect("screen_pieces[] = {", "no table of pieces");
    // Pieces are gathered by row, since a row may take several. Within a row they must come from
    // left to right, as each is added at the end.
    std::vector<std::u32string> glyphs(24);
    std::vector<std::vector<std::uint8_t>> attrs(24);
    // The piece of zeros ends the table. When it is not there, take leaves the brace unread, and
    // the same brace then opens an ordinary piece.
    while (!r.take("{0, 0, 0, L\"\"}")) {
        r.expect("{", "the table of pieces does not end with its last");
        const long row = r.number();
        // Must come before the row is used as an index: row - 1 has to lie in 0..23.
        fuzz::check(row >= 1 && row <= 24, "a piece off rows 1..24");
        r.expect(",", ",");
        const long attr = r.number();
        r.expect(",", ",");
        const long times = r.number();
        r.expect(",", ",");
        r.skip_blanks();
        const std::u32string text = r.c_wide_string();
        r.expect("},", "a piece does not close");
        // The text is written out as many times as the piece says: {3, 0x07, 80, L" "} adds 80
        // blanks to glyphs[2] and, below, 1 * 80 attributes of 07h to attrs[2].
        for (long i = 0; i < times; ++i) glyphs[row - 1] += text;
        attrs[row - 1].insert(attrs[row - 1].end(), text.size() * static_cast<std::size_t>(times),
                              static_cast<std::uint8_t>(attr));
    }
    r.expect("/* after the last */", "the table of pieces does not end after its last");
    r.expect("};", "the table of pieces does not close");
    fuzz::check(glyphs == want.glyphs, "the glyphs read back wrong from the C program");
    for (std::size_t row = 0; row < 24; ++row)
        fuzz::check(shows_as(attrs[row], want.attrs[row], want.glyphs[row]),
                    "the attributes read back wrong from the C program");

    const std::size_t count_at = program.find("#define FIELD_COUNT ", r.pos);
    fuzz::check(count_at != std::string::npos, "no field count");
    // 20 is the length of the text searched for, its last space included, so the reader stands on
    // the number.
    r.pos = count_at + 20;
    fuzz::check(r.number() == static_cast<long>(want.fields.size()), "the field count is not the list's");
    r.pos = program.find("fields[FIELD_COUNT + 1] = {", r.pos);
    fuzz::check(r.pos != std::string::npos, "no table of fields");
    r.expect("fields[FIELD_COUNT + 1] = {", "");
    for (std::size_t n = 0; n < want.fields.size(); ++n) {
        const std::vector<std::string>& choices = want.fields[n].props.choices;
        // A field without choices has no array to look for, but it still counts in the numbering:
        // if only the second field has choices, its array is choices_2.
        if (choices.empty()) continue;
        // A second reader that searches from the program's start, so that r keeps its place at the
        // first entry of the field table.
        Reader c(program);
        const std::string table = "static const wchar_t *const choices_" + std::to_string(n + 1) + "[] = {";
        c.pos = program.find(table);
        fuzz::check(c.pos != std::string::npos, "a field's choices are missing from the C program");
        c.pos += table.size();
        for (const std::string& choice : choices) {
            c.skip_blanks();
            fuzz::check(c.c_wide_string() == screenfiles::code_points(choice), "a choice read back wrong from the C program");
            c.expect(",", "the choices lack a comma");
        }
        // The NULL must follow the last wanted choice at once, so a choice too many fails here.
        c.expect("NULL};", "the choices do not end after the field's");
    }
    for (const FormField& f : want.fields)
        fuzz::check(same_field(read_c_field(r), f, false), "a field read back wrong from the C program");
    // The table is declared one longer than the count to hold this closing entry. A field more
    // than the list has would stand in its place and fail.
    r.expect("{0} /* after the last */", "the table of fields does not end after the list's");

    // The design's name stands only in the opening comment, which holds no "*/" before its end.
    const std::string said = "/* The screen " + exporter::comment_name(name.substr(name.rfind('/') + 1)) + ", made with";
    // The name expected is the part after the last slash. Without a slash rfind gives npos, and
    // npos + 1 wraps to 0, so the whole name is used.
    fuzz::check(program.starts_with(said), "the opening comment does not name the design");
    // The first comment end must lie beyond the text that holds the name. A search that found
    // nothing would pass too, but check_c_lexically has run before and requires the comment to
    // close.
    fuzz::check(program.find("*/") > said.size(), "the design's name ends the opening comment");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto parts = fuzz::split_parts(fuzz::as_text(data, size), 4);
    exporter::ScreenCells cells;
    // Fills the whole screen first, so the loop below need only set the cells the input has bytes
    // for.
    cells.cells.fill(pc::Cell{' ', 0x07});
    // Needs both bytes of a pair, so an odd last byte is dropped: 5 bytes set two cells. Cells
    // count from 0 along the rows, so i = 81 is row 2, column 2.
    for (std::size_t i = 0; i < 24 * 80 && 2 * i + 1 < parts[0].size(); ++i)
        cells.set(static_cast<int>(i / 80) + 1, static_cast<int>(i % 80) + 1,
                  pc::Cell{static_cast<std::uint8_t>(parts[0][2 * i]), static_cast<std::uint8_t>(parts[0][2 * i + 1])});

    fuzz::fresh_work_folder();
    fuzz::write_file("FORM.dfd", parts[1]);
    // Written only when there are bytes, so that the reading of a design with no properties file
    // is tried as well.
    if (!parts[3].empty()) fuzz::write_file("FORM.fields", parts[3]);
    std::vector<FormField> fields;
    try {
        fields = exporter::read_form_fields("FORM");
        std::vector<bool> taken(24 * 80, false);
        for (const FormField& f : fields) {
            // Also guards the index below: with these bounds it stays within 0..1919. A field at
            // column 71 may be 10 long, as 71 + 10 - 1 = 80.
            fuzz::check(f.row >= 1 && f.row <= 24 && f.col >= 1 && f.length >= 1 && f.col + f.length - 1 <= 80,
                        "a field off the design was taken");
            // Marks each cell the field covers. The first cell of row 2 is (2 - 1) * 80 + 1 - 1 =
            // 80, and a cell already marked belongs to an earlier field.
            for (int c = f.col; c < f.col + f.length; ++c) {
                const auto cell = static_cast<std::size_t>((f.row - 1) * 80 + c - 1);
                fuzz::check(!taken[cell], "two fields that share a cell were taken");
                taken[cell] = true;
            }
        }
    } catch (const exporter::ExportError&) {
        fields.clear();  // refused with a message; the programs are made without fields
    }

    // Built from the cells and the field list and not from the FormProgram, so that a mistake made
    // in form_program shows as well as one made in writing the source.
    Expected want;
    for (int r = 1; r <= 24; ++r) {
        std::u32string g;
        std::vector<std::uint8_t> a;
        for (int c = 1; c <= 80; ++c) {
            g += exporter::glyph_of(cells.at(r, c).ch);
            a.push_back(cells.at(r, c).attr);
        }
        want.glyphs.push_back(g);
        want.attrs.push_back(a);
    }
    want.fields = fields;

    const std::string name(parts[2]);
    // Both languages are written from this one form, and both are compared with the same expected
    // tables.
    const exporter::FormProgram program = exporter::form_program(name, cells, fields);
    const std::string python = exporter::to_python(program);
    // The bytes come first, then the literals, then the tables: the readers take a NUL as the end
    // of the text, and the table check jumps straight to its tables without looking at what lies
    // around them.
    check_bytes(python, "a byte outside printable ASCII and LF in the Python program");
    check_python_lexically(python);
    check_python_tables(python, want);

    const std::string c = exporter::to_c_source(program);
    check_bytes(c, "a byte outside printable ASCII and LF in the C program");
    check_c_lexically(c);
    check_c_tables(c, want, name);
    return 0;
}
