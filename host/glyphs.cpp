/*
 * Translates every byte once, on first use, into a table of fixed four-byte slots, so that each
 * later lookup is only a view into it.
 */
#include "host/glyphs.h"

#include <array>

#include "pc/charset.h"

namespace host {

namespace {

struct Utf8Table {
    std::array<char, 4 * 256> bytes{};
    std::array<std::uint8_t, 256> length{};
    Utf8Table() {
        for (int b = 0; b < 256; ++b) {
            const std::string s = pc::utf8_encode(b == 0 ? U' ' : pc::kCp437[b]);
            for (std::size_t i = 0; i < s.size(); ++i) bytes[4 * b + i] = s[i];
            length[b] = static_cast<std::uint8_t>(s.size());
        }
    }
};

const Utf8Table& table() {
    static const Utf8Table t;
    return t;
}

}  // namespace

std::string_view glyph_utf8(std::uint8_t b) {
    const Utf8Table& t = table();
    // The view stays valid until the program ends, as the table is static and never changes.
    return std::string_view(&t.bytes[4 * b], t.length[b]);
}

}  // namespace host
