#include "screenfiles/field_list.h"

#include "screen/colours.h"

namespace screenfiles {

std::string encode_field_list(const screen::Canvas& canvas) {
    std::string out;
    for (int r = 1; r <= screen::kDesignRows; ++r) {
        for (int c = 1; c <= pc::kCols; ++c) {
            if (canvas.chars[screen::at(r, c)] != '@') continue;
            const std::uint8_t attr = canvas.attrs[screen::at(r, c)];
            int length = 1;
            while (c + length <= pc::kCols && canvas.chars[screen::at(r, c + length)] == '@') ++length;
            out += std::to_string(r) + ' ' + std::to_string(c) + ' ' + std::to_string(length) + ' ' +
                   std::to_string(attr) + ' ' + screen::attribute_to_ansi(attr, screen::AnsiStyle::combined) + '\n';
            c += length - 1;
        }
    }
    return out;
}

}  // namespace screenfiles
