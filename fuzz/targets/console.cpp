// The console driver: a byte stream written in one piece, one byte at a time and in
// pieces of the lengths the second part gives must leave the same screen, cursor,
// colour and bells, since a program's output reaches the driver in writes of any size.
// Input: the stream, then the piece lengths (one byte each, used in turn).
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string_view>

#include "fuzz/support/fuzz_host.h"
#include "fuzz/support/fuzz_input.h"
#include "pc/console.h"
#include "pc/video.h"

namespace {

struct Rig {
    pc::Video video;
    int bells = 0;
    pc::Console console{video, [this] { ++bells; }};
};

void write_in_pieces(Rig& rig, std::string_view stream, std::string_view lengths) {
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto parts = fuzz::split_parts(fuzz::as_text(data, size), 2);
    const std::string_view stream = parts[0];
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
