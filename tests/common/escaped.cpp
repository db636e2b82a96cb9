/*
 * Walks the bytes once and appends to one string either the byte itself or its escape.
 */
#include "common/escaped.h"

namespace testsupport {

std::string escaped(std::string_view bytes) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char ch : bytes) {
        // Where char is signed, a byte from 80h up would be negative and miss the range tests
        // below.
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
        case 0x1B: out += "\\e"; break;
        case '\r': out += "\\r"; break;
        case '\n': out += "\\n\n"; break;
        case '\t': out += "\\t"; break;
        case '\b': out += "\\b"; break;
        case '\\': out += "\\\\"; break;
        default:
            if (c < 0x20 || c >= 0x7F) {
                out += "\\x";
                // High four bits first, then the low four: E9h gives \xE9.
                out += kHex[c >> 4];
                out += kHex[c & 15];
            } else {
                out += ch;
            }
        }
    }
    return out;
}

}  // namespace testsupport
