/*
 * Passes screen, keyboard and clipboard calls on to the one pc::machine() and keeps no state of
 * its own. Single cells go to and from video memory at an address worked out afresh from the
 * equipment word. Text, cursor moves, clearing and the bell all run through console_print, whose
 * helper turns line feeds into CR LF before the bytes reach the machine's standard output.
 */
#include "screen/screen_ops.h"

#include <charconv>
#include <string>

#include "pc/machine.h"

namespace screen {

namespace {
pc::Memory& memory() { return pc::machine().video().memory; }
}  // namespace

// Character 41h with attribute 1Fh makes the word 1F41h; stored low byte first, it puts the
// character before its attribute.
void screen_put_cell(std::int16_t row, std::int16_t col, std::uint16_t ch, std::uint16_t attr) {
    const auto offset = static_cast<std::uint16_t>(pc::cell_offset(row, col));
    const std::uint16_t segment = colour_adapter() ? pc::kColourSegment : pc::kMonoSegment;
    // Straight into text memory: the host shows it whole before the next key is read,
    // so there is no retrace to wait for.
    memory().write_word(segment, offset, static_cast<std::uint16_t>((attr & 0xFF) << 8 | (ch & 0xFF)));
}

pc::Cell screen_read_cell(std::int16_t row, std::int16_t col) {
    // B000h:8000h and B800h:0000h are the same physical address, B8000h, so the one segment
    // reaches the buffer of either adapter.
    const std::uint16_t base = colour_adapter() ? 0x8000 : 0;
    const auto offset = static_cast<std::uint16_t>(base + pc::cell_offset(row, col));
    const std::uint16_t w = memory().read_word(pc::kMonoSegment, offset);
    return pc::Cell{static_cast<std::uint8_t>(w & 0xFF), static_cast<std::uint8_t>(w >> 8)};
}

void screen_put_cells(std::int16_t row, std::int16_t col, std::span<const std::uint8_t> cells) {
    pc::machine().video().writer().put_cells(row, col, cells);
}

std::span<const std::uint8_t, pc::kRowBytes> screen_row(std::int16_t row) { return pc::machine().video().row(row); }

// Bits 4 and 5 of the equipment word hold the initial video mode; both set means monochrome.
int colour_adapter() { return (memory().equipment_word() & 0x30) == 0x30 ? 0 : 1; }

void cursor_visible(int flag) {
    auto& v = pc::machine().video();
    if (flag == 0) {
        v.cursor_start = 0x3F;
        v.cursor_end = 0x1F;
    } else {
        v.cursor_start = 0x01;
        v.cursor_end = 0x0C;
    }
}

void set_border_colour(int colour) { pc::machine().video().border = static_cast<std::uint8_t>(colour & 0xFF); }

int ansi_goto(std::int16_t row, std::int16_t col) {
    // Room for the longest numbers: ESC [ -32768 ; -32768 H.
    char s[24] = "\x1b[";
    // A 16-bit number takes at most six characters, so the limit of eight cannot make to_chars
    // fail, and ptr is the place for the next byte. The whole sequence needs at most 16 of the 24
    // bytes.
    char* p = std::to_chars(s + 2, s + 10, row).ptr;
    *p++ = ';';
    p = std::to_chars(p, p + 8, col).ptr;
    *p++ = 'H';
    console_print(std::string_view(s, static_cast<std::size_t>(p - s)));
    return 0;
}

void ansi_clear() { console_print("\x1b[2J"); }

std::uint8_t read_key_byte() { return pc::machine().keyboard().read_byte(); }

pc::Key read_key() { return pc::machine().keyboard().read_key(); }

void wait_any_key() { pc::machine().keyboard().wait_any_key(); }

pc::Input read_input() { return pc::machine().keyboard().read_input(); }

pc::InputOrPaste read_input_or_paste() { return pc::machine().keyboard().read_input_or_paste(); }

void copy_to_clipboard(const std::vector<std::string>& rows) { pc::machine().host().copy_to_clipboard(rows); }

void beep() { console_putc(7); }

namespace {

// Text with every line feed as CR LF, in pieces to `out`; stops when out returns false.
template <typename Out>
bool print_text_mode(std::string_view text, Out out) {
    // Start of the text not yet sent. "A\nB" goes out as "A", CR LF, "B"; a line feed at the very
    // start sends an empty piece before its CR LF.
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\n') continue;
        if (!out(text.substr(start, i - start)) || !out("\r\n")) return false;
        start = i + 1;
    }
    // Text that ends in a line feed has nothing left here and counts as fully printed.
    return start == text.size() || out(text.substr(start));
}

}  // namespace

void console_print(std::string_view text) {
    auto& m = pc::machine();
    print_text_mode(text, [&m](std::string_view s) {
        m.write_stdout(s);
        return true;
    });
}

bool console_print_until_scroll(std::string_view text) {
    auto& m = pc::machine();
    return print_text_mode(text, [&m](std::string_view s) { return m.write_stdout_until_scroll(s); });
}

// Goes through console_print, so a lone line feed also becomes CR LF.
void console_putc(std::uint8_t c) {
    const char ch = static_cast<char>(c);
    console_print(std::string_view(&ch, 1));
}

}  // namespace screen
