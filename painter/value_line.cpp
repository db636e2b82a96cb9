/*
 * Edits a short text in place on the status row. Each pass of the loop redraws prompt and value,
 * waits for one key and changes only the end of the value.
 */
#include "painter/value_line.h"

#include "pc/key_codes.h"
#include "screen/canvas.h"
#include "screen/screen_ops.h"

namespace painter {

namespace {

constexpr std::uint8_t kCtrlU = 21;

void show(std::string_view prompt, std::string_view value) {
    // One column stays free for the cursor after the value.
    const std::size_t room = static_cast<std::size_t>(pc::kCols) - prompt.size() - 1;
    // The prompt must be shorter than the row, as room is unsigned. On 80 columns a prompt of 10
    // leaves 69: a value of 75 loses its first 6 characters and the cursor stands in column 80.
    const std::string_view shown = value.size() > room ? value.substr(value.size() - room) : value;
    screen::show_message_line(std::string(prompt) + std::string(shown));
    screen::ansi_goto(screen::kStatusRow, static_cast<std::int16_t>(prompt.size() + shown.size() + 1));
}

}  // namespace

std::optional<std::string> edit_value(std::string_view prompt, std::string value, std::size_t max) {
    screen::cursor_visible(1);
    for (;;) {
        show(prompt, value);
        const pc::Key k = screen::read_key();
        if (k == pc::ordinary_key(pc::key::kEnter)) return value;
        if (k == pc::ordinary_key(pc::key::kEsc)) return std::nullopt;
        // Codes from 80h up count as typed too.
        const bool typed = !k.extended && k.code >= 0x20 && k.code != 0x7F;
        if (typed && value.size() < max) value += static_cast<char>(k.code);
        else if (k == pc::ordinary_key(pc::key::kBackspace) && !value.empty()) value.pop_back();
        else if (k == pc::ordinary_key(kCtrlU)) value.clear();
        else screen::beep();
    }
}

}  // namespace painter
