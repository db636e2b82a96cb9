// A design and its form as a generated program holds them: every row of the design as
// runs of cells in one Attribute, in the glyphs that the painter's terminal shows, the
// fields of the form, and the colours a terminal's curses has for the PC's sixteen.
// What the program writers of every language share.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "export/form_fields.h"
#include "export/screen_cells.h"

namespace exporter {

struct GlyphRun {
    std::uint8_t attr = 0x07;
    std::u32string text;  // one code point per cell
    friend bool operator==(const GlyphRun&, const GlyphRun&) = default;
};

// A run's text as a person would write it: each stretch of one glyph repeated at least
// kRepeatFrom times as that glyph and its count, the rest as text (times 1).
struct Piece {
    std::u32string text;
    int times = 1;
    friend bool operator==(const Piece&, const Piece&) = default;
};
inline constexpr int kRepeatFrom = 4;
std::vector<Piece> pieces_of(std::u32string_view text);

struct FormProgram {
    std::string design;  // the design's name without its folder, for the program's messages
    std::vector<std::vector<GlyphRun>> rows;  // rows 1..24, each 80 cells long
    std::vector<FormField> fields;
    int border = 7;  // the PC colour around the screen on a larger terminal
};

// The rows as few runs as show the same: a blank shows its background alone, so one
// joins a neighbour's run whose attribute differs only in the foreground colour and
// intensity (the programs draw no underline; blink, which some terminals show as a
// bright background, must agree), and a title's words and the blanks between them,
// written in two colours, are one run.
FormProgram form_program(std::string_view design, const ScreenCells& cells, std::vector<FormField> fields);

// Whether a blank in one attribute looks as a blank in the other does.
bool blank_looks_alike(std::uint8_t a, std::uint8_t b);

// The design's name as it may stand in a comment of any language: letters, digits,
// "_", "-" and "." kept, anything else as "_".
std::string comment_name(std::string_view design);

// The glyph the painter's terminal shows for a code page 437 byte (00h as a blank).
char32_t glyph_of(std::uint8_t cp437);

// Whether a field has a name: the answers are then one record (a JSON object, a
// Python dict, a C struct), each field's under its key.
bool named_form(const FormProgram& program);

// The key of field n (from 0) in a named form: its name, or "_N" (N from 1), which no
// name can be.
std::string answer_key(const FormProgram& program, std::size_t n);

// The longest field a program can be given, for its answer buffers.
inline constexpr int kAnswerMax = kCols;

}  // namespace exporter
