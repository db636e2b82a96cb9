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
    return std::string_view(&t.bytes[4 * b], t.length[b]);
}

void ConsoleEcho::translate(std::span<const std::uint8_t> bytes, std::string& out) {
    for (const std::uint8_t b : bytes) {
        switch (state_) {
            case State::escape:
                state_ = b == '[' ? State::csi : State::ground;
                continue;
            case State::csi:
                if (b == '"') state_ = State::csi_string;  // key reassignment texts
                else if (b >= 0x40 && b <= 0x7E) state_ = State::ground;
                continue;
            case State::csi_string:
                if (b == '"') state_ = State::csi;
                continue;
            case State::ground:
                break;
        }
        if (b == 0x1B) {
            state_ = State::escape;
        } else if (b == '\r' || b == '\n' || b == '\b' || b == '\a') {
            out += static_cast<char>(b);
        } else {
            out += glyph_utf8(b);
        }
    }
}

}  // namespace host
