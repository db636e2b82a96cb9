// The console driver: a byte stream written in one piece, one byte at a time and in
// pieces of the lengths the second part gives must leave the same screen, cursor,
// colour and bells, since a program's output reaches the driver in writes of any size.
// With a third part, the driver reads as a terminal does, on a screen of its own, and
// the rows that scrolled off its top must agree as well (a UTF-8 character or a
// sequence cut between two writes included).
// Input: the stream, then the piece lengths (one byte each, used in turn), then the
// terminal's reading (UTF-8, iCE: bits 0 and 1 of a byte) and the screen's width
// (1 + the next byte).
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/support/fuzz_host.h"
#include "fuzz/support/fuzz_input.h"
#include "pc/console.h"
#include "pc/terminal_console.h"
#include "pc/text_buffer.h"
#include "pc/video.h"

namespace {

struct Rig {
    pc::Video video;
    int bells = 0;
    pc::Console console{video, [this] { ++bells; }};
};

struct TerminalRig {
    TerminalRig(int width, pc::TerminalReading reading)
        : screen(width),
          console(screen, reading, [this](std::span<const std::uint8_t> row) { scrolled.emplace_back(row.begin(), row.end()); }) {}
    pc::TextBuffer screen;
    std::vector<std::string> scrolled;
    pc::TerminalConsole console;
};

template <typename R>
void write_in_pieces(R& rig, std::string_view stream, std::string_view lengths) {
    std::size_t next = 0;
    while (!stream.empty()) {
        std::size_t n = 1;
        if (!lengths.empty()) n = static_cast<std::uint8_t>(lengths[next++ % lengths.size()]) + 1;
        n = std::min(n, stream.size());
        rig.console.write(stream.substr(0, n));
        stream.remove_prefix(n);
    }
}

void check_same(const Rig& a, const Rig& b, const char* what) {
    const auto ta = a.video.text();
    const auto tb = b.video.text();
    fuzz::check(std::equal(ta.begin(), ta.end(), tb.begin()), what);
    fuzz::check(a.video.cursor_row == b.video.cursor_row && a.video.cursor_col == b.video.cursor_col, what);
    fuzz::check(a.console.attribute() == b.console.attribute(), what);
    fuzz::check(a.bells == b.bells, what);
    fuzz::check(pc::on_screen(a.video.cursor_row, a.video.cursor_col), "the cursor left the screen");
}

void check_same(const TerminalRig& a, const TerminalRig& b, const char* what) {
    fuzz::check(std::ranges::equal(a.screen.cells(), b.screen.cells()), what);
    fuzz::check(a.scrolled == b.scrolled, what);
    fuzz::check(a.screen.cursor_row == b.screen.cursor_row && a.screen.cursor_col == b.screen.cursor_col, what);
    fuzz::check(a.console.attribute() == b.console.attribute(), what);
    fuzz::check(a.screen.cursor_row >= 1 && a.screen.cursor_row <= pc::kRows && a.screen.cursor_col >= 1 &&
                    a.screen.cursor_col <= a.screen.cols,
                "the cursor left the screen");
}

void terminal(std::string_view stream, std::string_view lengths, std::string_view reading) {
    const auto b = static_cast<std::uint8_t>(reading[0]);
    const int width = 1 + (reading.size() > 1 ? static_cast<std::uint8_t>(reading[1]) : 79);
    const pc::TerminalReading r{(b & 1) != 0, (b & 2) != 0};
    const auto whole = std::make_unique<TerminalRig>(width, r);
    const auto bytes = std::make_unique<TerminalRig>(width, r);
    const auto pieces = std::make_unique<TerminalRig>(width, r);
    whole->console.write(stream);
    write_in_pieces(*bytes, stream, {});
    write_in_pieces(*pieces, stream, lengths);
    for (TerminalRig* rig : {whole.get(), bytes.get(), pieces.get()}) rig->console.finish();
    check_same(*whole, *bytes, "one byte at a time differs from one piece");
    check_same(*whole, *pieces, "pieces differ from one piece");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto parts = fuzz::split_parts(fuzz::as_text(data, size), 3);
    const std::string_view stream = parts[0];
    if (!parts[2].empty()) {
        terminal(stream, parts[1], parts[2]);
        return 0;
    }
    const auto whole = std::make_unique<Rig>();
    const auto bytes = std::make_unique<Rig>();
    const auto pieces = std::make_unique<Rig>();
    whole->console.write(stream);
    write_in_pieces(*bytes, stream, {});
    write_in_pieces(*pieces, stream, parts[1]);
    check_same(*whole, *bytes, "one byte at a time differs from one piece");
    check_same(*whole, *pieces, "pieces differ from one piece");
    return 0;
}
