/*
 * Hands each chunk to a parser that outlives the call, while the listener is made anew around the
 * caller's string; a sequence cut off between chunks is therefore resumed, unless reset comes
 * first.
 */
#include "host/console_echo.h"

#include "host/glyphs.h"

namespace host {

namespace {

struct EchoListener {
    std::string& out;
    std::size_t text(std::span<const std::uint8_t> run) {
        for (const std::uint8_t b : run) out += glyph_utf8(b);
        return run.size();
    }
    bool control(std::uint8_t b) {
        out += static_cast<char>(b);
        return true;
    }
    bool csi(const pc::CsiSequence&) { return true; }
};

}  // namespace

void ConsoleEcho::translate(std::span<const std::uint8_t> bytes, std::string& out) {
    EchoListener listener{out};
    pc::parse_ansi(parser_, bytes, listener);
}

}  // namespace host
