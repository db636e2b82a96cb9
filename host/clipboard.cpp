/*
 * Decides whether the clipboard may be used and builds the sequence that sets it. Rows are trimmed
 * and turned into UTF-8 first, and the joined text is then encoded as a whole, so a base64 group
 * may span two rows.
 */
#include "host/clipboard.h"

#include <algorithm>
#include <cstdint>

#include "host/glyphs.h"
#include "host/mouse_report.h"

namespace host {

bool clipboard_wanted(const char* clipboard_env, const char* term_env, std::string_view ms) {
    // Only the exact text "0" switches it off; an empty value does not.
    if (clipboard_env != nullptr && std::string_view(clipboard_env) == "0") return false;
    const std::string_view term = term_env != nullptr ? term_env : "";
    if (term == "linux" || term.starts_with("linux-")) return false;
    return !ms.empty() || xterm_like(term);
}

std::string clipboard_text(const std::vector<std::string>& rows) {
    std::string text;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Put before each row but the first, so blank rows in the middle survive as empty lines.
        if (i > 0) text += '\n';
        std::string_view row = rows[i];
        // 00h shows as a blank too.
        while (!row.empty() && (row.back() == ' ' || row.back() == '\0')) row.remove_suffix(1);
        for (const char c : row) text += glyph_utf8(static_cast<std::uint8_t>(c));
    }
    return text;
}

std::string clipboard_sequence(const std::vector<std::string>& rows) {
    return "\x1b]52;c;" + base64(clipboard_text(rows)) + "\a";
}

std::string base64(std::string_view bytes) {
    static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t v = 0;
        for (std::size_t k = 0; k < 3; ++k)
            v = v << 8 | (k < n ? static_cast<std::uint8_t>(bytes[i + k]) : 0U);
        // n input bytes give n + 1 digits, the rest is padding. The single byte 4Dh makes v
        // 4D0000h, whose digits 19 and 16 give "TQ==".
        for (std::size_t k = 0; k < 4; ++k) out += k <= n ? kDigits[(v >> (18 - 6 * k)) & 0x3F] : '=';
    }
    return out;
}

}  // namespace host
