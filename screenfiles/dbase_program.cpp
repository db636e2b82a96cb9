#include "screenfiles/dbase_program.h"

#include "screen/colours.h"

#include <array>
#include <span>

#include "pc/control_bytes.h"
#include "pc/dosfile.h"
#include "pc/safe_file.h"
#include "screenfiles/write_design.h"

namespace screenfiles {

namespace {

using screen::at;

// A line feed or carriage return would end the program line, and 1Ah the whole file
// for a text reader: no string delimiter carries them.
bool delimitable(std::uint8_t c) {
    namespace b = pc::control_byte;
    return c != b::kLineFeed && c != b::kReturn && c != b::kFileEnd;
}

// Which delimiters a piece of text still allows. Only quotes: today's xBase
// preprocessors rewrite a say whose text begins with a [ ] string.
struct Delimiters {
    bool double_quote = true;
    bool apostrophe = true;

    Delimiters with(std::uint8_t c) const {
        Delimiters d = *this;
        if (c == '"') d.double_quote = false;
        if (c == '\'') d.apostrophe = false;
        return d;
    }
    bool any() const { return double_quote || apostrophe; }

    std::string quote(const std::string& text) const {
        if (double_quote) return '"' + text + '"';
        return '\'' + text + '\'';
    }
};

}  // namespace

std::string set_color_line(std::uint8_t attribute) {
    return "set color to " + screen::dbase_colour_text(attribute) + "\n";
}

std::string dbase_string(std::string_view text) {
    bool plain = true;
    for (char ch : text) {
        const auto c = static_cast<std::uint8_t>(ch);
        if (c == '"' || !delimitable(c)) plain = false;
    }
    if (plain) return '"' + std::string(text) + '"';

    std::string expression;
    const auto add = [&](const std::string& piece) {
        if (!expression.empty()) expression += '+';
        expression += piece;
    };
    std::string run;
    Delimiters allowed;
    const auto flush = [&] {
        if (run.empty()) return;
        add(allowed.quote(run));
        run.clear();
        allowed = Delimiters{};
    };
    for (char ch : text) {
        const auto c = static_cast<std::uint8_t>(ch);
        if (!delimitable(c)) {
            flush();
            add("chr(" + std::to_string(c) + ")");
            continue;
        }
        if (!allowed.with(c).any()) flush();
        allowed = allowed.with(c);
        run += ch;
    }
    flush();
    return expression;
}

std::string say_line(int row, int col, std::string_view text) {
    return "@ " + std::to_string(row) + "," + std::to_string(col) + " say " + dbase_string(text) + "\n";
}

std::string encode_dbase_program(const screen::Canvas& canvas, const screen::Region& region, std::uint8_t border) {
    std::string out = "set color  to ,," + std::to_string(border) + " \n";
    std::uint8_t current = canvas.attrs[at(region.first_row, region.first_col)];
    out += set_color_line(current);
    int say_row = region.first_row - 1;
    int say_col = region.first_col - 1;
    std::string text;
    const auto close_say = [&] {
        out += say_line(say_row, say_col, text);
        text.clear();
    };
    for (int r = region.first_row; r <= region.last_row; ++r) {
        for (int c = region.first_col; c <= region.last_col; ++c) {
            const std::uint8_t attr = canvas.attrs[at(r, c)];
            if (attr != current) {
                close_say();
                out += set_color_line(attr);
                current = attr;
                say_row = r - 1;
                say_col = c - 1;
            }
            // 00h as the blank the screen shows: left out, it would move the rest of the
            // say one column left.
            const std::uint8_t ch = canvas.chars[at(r, c)];
            text += static_cast<char>(ch == 0 ? ' ' : ch);
        }
        // Each row is said from the region's first column; the last of these says stands
        // empty on the row below the region.
        close_say();
        say_row = r;
        say_col = region.first_col - 1;
    }
    close_say();
    return out;
}

int write_dbase_program(const screen::Canvas& canvas, std::string_view name, const screen::Region& region,
                        std::uint8_t border) {
    const std::string base(name);
    auto prg = pc::SafeFile::create(base + ".prg", pc::FileMode::text);
    if (!prg) {
        show_write_failure("CAN'T CREATE PRG FILE");
        return -1;
    }
    prg->write(encode_dbase_program(canvas, region, border));
    const std::string fmt = base + ".fmt";
    auto format = pc::DosFile::open_read(fmt, pc::FileMode::text);
    if (format) {
        std::array<std::uint8_t, 128> block{};
        while (const std::size_t n = format->read(block)) prg->write(std::span<const std::uint8_t>(block.data(), n));
        // A format read only in part must not be consumed: the program is not written.
        if (!format->close()) {
            show_write_failure("CAN'T READ FMT FILE");
            return -1;
        }
    }
    if (!prg->commit()) {
        show_write_failure("CAN'T WRITE PRG FILE");
        return -1;
    }
    // Only a program that holds the format may consume it.
    if (format) pc::dos_remove(fmt);
    return 0;
}

}  // namespace screenfiles
