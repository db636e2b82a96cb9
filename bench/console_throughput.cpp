// Throughput of the console driver beside libvterm's on the same byte stream.
//
// The stream is made the way the painter's ANSI screen files are: each screen starts
// with a clear, each row with a cursor placement, and the colour (the escape text of
// an Attribute) changes every few characters, with a reset before a step from blinking
// to steady; between screens come prompts placed with ESC[r;cH, as the form runner
// writes them. Characters are printable ASCII and code page 437 bytes from A0h up:
// libvterm reads 80h..9Fh as C1 controls when UTF-8 is off, which would turn text into
// sequences for it and make the two runs incomparable.
//
//   console_throughput [MEGABYTES]     both, side by side (best of several passes)
//   console_throughput --once WHICH    one pass of `console` or `vterm`, for callgrind;
//                                      the work is in feed_console / feed_vterm
#include <vterm.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "pc/console.h"
#include "screen/colours.h"

namespace {

constexpr std::size_t kWriteSize = 4096;  // one write() of a buffered standard output

struct Rng {
    std::uint32_t s = 0x2545F491u;
    std::uint32_t next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return s;
    }
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint32_t>(n)); }
};

std::uint8_t glyph(Rng& rng) {
    const int k = rng.below(10);
    if (k < 6) return static_cast<std::uint8_t>("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 .:-"[rng.below(66)]);
    if (k < 8) return ' ';
    return static_cast<std::uint8_t>(0xA0 + rng.below(0x5F));  // lines, corners, blocks, shades
}

std::string make_stream(std::size_t bytes) {
    Rng rng;
    std::string s;
    s.reserve(bytes + 8192);
    while (s.size() < bytes) {
        int last = 0x00;  // as the screen file writer starts each file
        s += "\x1b[2J";
        for (int row = 1; row <= 24; ++row) {
            s += "\x1b[" + std::to_string(row) + ";1f";
            int col = 1;
            while (col <= 80) {
                const int attr = rng.below(256);
                if (attr != last) {
                    if (last > 127 && attr <= 127) s += "\x1b[0m";
                    s += screen::attribute_to_ansi(static_cast<std::uint8_t>(attr), screen::AnsiStyle::combined);
                    last = attr;
                }
                for (int run = 2 + rng.below(6); run > 0 && col <= 80; --run, ++col) s += static_cast<char>(glyph(rng));
            }
            s += "\r\n";
        }
        for (int prompt = 0; prompt < 3; ++prompt) {
            s += "\x1b[" + std::to_string(1 + rng.below(24)) + ";" + std::to_string(1 + rng.below(60)) + "H";
            s += "\x1b[0;37;40mAnswer: ";
        }
    }
    return s;
}

[[gnu::noinline]] void feed_console(pc::Console& console, std::string_view stream) {
    for (std::size_t i = 0; i < stream.size(); i += kWriteSize) console.write(stream.substr(i, kWriteSize));
}

[[gnu::noinline]] void feed_vterm(VTerm* vt, std::string_view stream) {
    for (std::size_t i = 0; i < stream.size(); i += kWriteSize) {
        const std::string_view piece = stream.substr(i, kWriteSize);
        vterm_input_write(vt, piece.data(), piece.size());
    }
}

struct Vterm {
    VTerm* vt;
    Vterm() : vt(vterm_new(25, 80)) {
        vterm_set_utf8(vt, 0);
        VTermScreen* screen = vterm_obtain_screen(vt);
        vterm_screen_reset(screen, 1);
    }
    ~Vterm() { vterm_free(vt); }
    Vterm(const Vterm&) = delete;
    Vterm& operator=(const Vterm&) = delete;
};

// Bytes per second, the best of several passes of at least 0.2 s each.
template <typename Feed>
double best_rate(std::string_view stream, Feed feed) {
    using clock = std::chrono::steady_clock;
    double best = 0;
    for (int pass = 0; pass < 5; ++pass) {
        std::size_t done = 0;
        const auto start = clock::now();
        double seconds = 0;
        do {
            feed(stream);
            done += stream.size();
            seconds = std::chrono::duration<double>(clock::now() - start).count();
        } while (seconds < 0.2);
        best = std::max(best, static_cast<double>(done) / seconds);
    }
    return best;
}

int usage() {
    std::fprintf(stderr, "usage: console_throughput [MEGABYTES] | --once console|vterm\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::size_t megabytes = 4;
    const char* once = nullptr;
    if (argc == 3 && std::strcmp(argv[1], "--once") == 0) {
        once = argv[2];
    } else if (argc == 2) {
        megabytes = static_cast<std::size_t>(std::atoi(argv[1]));
        if (megabytes == 0) return usage();
    } else if (argc != 1) {
        return usage();
    }
    const std::string stream = make_stream(megabytes << 20);

    pc::Video video;
    pc::Console console(video, [] {});
    Vterm term;

    if (once) {
        if (std::strcmp(once, "console") == 0) feed_console(console, stream);
        else if (std::strcmp(once, "vterm") == 0) feed_vterm(term.vt, stream);
        else return usage();
        std::printf("bytes %zu\n", stream.size());
        return 0;
    }

    const double ours = best_rate(stream, [&](std::string_view s) { feed_console(console, s); });
    const double theirs = best_rate(stream, [&](std::string_view s) { feed_vterm(term.vt, s); });
    std::printf("stream: %zu bytes in writes of %zu\n", stream.size(), kWriteSize);
    std::printf("console driver: %8.1f MB/s\n", ours / 1e6);
    std::printf("libvterm:       %8.1f MB/s\n", theirs / 1e6);
    std::printf("ratio:          %8.2f x\n", ours / theirs);
    // Both must have drawn something, or the figures mean nothing.
    VTermScreenCell cell;
    vterm_screen_get_cell(vterm_obtain_screen(term.vt), VTermPos{0, 0}, &cell);
    std::printf("first cell: console %02X/%02X, libvterm U+%04X\n", video.cell(1, 1).ch, video.cell(1, 1).attr,
                static_cast<unsigned>(cell.chars[0]));
    return 0;
}
