// The operations through which the programs reach the text screen, the keyboard and
// mouse, and the terminal's clipboard. Cells, the cursor's shape and the border go
// straight to the video adapter; the cursor's place, clearing, the bell and printed
// text go through the standard output to the console driver.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "pc/key_codes.h"
#include "pc/keyboard.h"
#include "pc/video.h"

namespace screen {

// Writes the cell word (attribute × 256 + character) into video memory; only the low
// bytes of ch and attr are used. Coordinates are not checked (callers keep 1..25, 1..80).
void screen_put_cell(std::int16_t row, std::int16_t col, std::uint16_t ch, std::uint16_t attr);

// The displayed cell, read through segment B000h (offset 8000h on a colour adapter).
pc::Cell screen_read_cell(std::int16_t row, std::int16_t col);

// Cells as video memory holds them (character, attribute, ...) from (row, col) on along
// the row, into the displayed buffer; only the cells that differ are written.
void screen_put_cells(std::int16_t row, std::int16_t col, std::span<const std::uint8_t> cells);

// The displayed row, as video memory holds it.
std::span<const std::uint8_t, pc::kRowBytes> screen_row(std::int16_t row);

// 1 for a colour adapter, 0 for monochrome: the equipment word, afresh on every call.
int colour_adapter();

// 0 hides the cursor; any other value shows the block cursor (scan lines 1 to 12).
void cursor_visible(int flag);

void set_border_colour(int colour);

// Writes ESC [ row ; col H to the standard output. Returns 0.
int ansi_goto(std::int16_t row, std::int16_t col);

// Writes ESC [2J to the standard output.
void ansi_clear();

// Waits for a key and returns its byte without echo; 0 starts an extended key, whose
// scan code the next call returns. Ctrl-C is the ordinary byte 3.
std::uint8_t read_key_byte();

// read_key_byte a whole key at a time: an extended key comes with its scan code. Every
// key loop reads this way.
pc::Key read_key();
void wait_any_key();

// A whole key or a mouse event, for the loops that take the mouse as well. A loop that
// reads keys alone never sees the mouse.
pc::Input read_input();
// A whole key, a mouse event or a paste from the terminal, for the editor's key loop.
pc::InputOrPaste read_input_or_paste();

// Rows of code page 437 text for the clipboard of the terminal that shows the PC.
void copy_to_clipboard(const std::vector<std::string>& rows);

// Writes the BEL character (7) to the standard output.
void beep();

// Text printed to the standard output, as a program's printf does it on DOS: the
// standard output is in text mode, so every line feed goes out as CR LF.
void console_print(std::string_view text);
void console_putc(std::uint8_t c);
// As console_print, up to the first byte that would scroll the screen: what is on the
// screen stays as it was drawn. False when it stopped there.
bool console_print_until_scroll(std::string_view text);

}  // namespace screen
