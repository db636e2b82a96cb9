// How long the html and the png of a full screen (80 x 24) take to make, from the cells
// to the bytes of the file: on a form (long runs of one colour) and on a busy screen
// (every cell another colour, the most spans and colour changes). The console fonts
// are read once, before the clock starts; that time is given on its own line.
//
//   export_speed [ROUNDS]     the best and the median of ROUNDS makings (default 200)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "export/ansi.h"
#include "export/cell_font.h"
#include "export/html.h"
#include "export/png.h"
#include "export/raster.h"

namespace {

using Clock = std::chrono::steady_clock;

exporter::ScreenCells form() {
    exporter::ScreenCells s;
    for (int r = 1; r <= 24; ++r)
        for (int c = 1; c <= 80; ++c) {
            const bool frame = r == 2 || r == 17 || c == 7 || c == 74;
            const bool inside = r > 2 && r < 17 && c > 7 && c < 74;
            const bool field = inside && r % 2 == 0 && c > 25 && c < 60;
            const std::uint8_t ch = frame ? 0xCD : inside && !field ? static_cast<std::uint8_t>('a' + (r * c) % 26) : ' ';
            s.set(r, c, pc::Cell{ch, static_cast<std::uint8_t>(field ? 0x70 : frame ? 0x1F : inside ? 0x1B : 0x07)});
        }
    return s;
}

exporter::ScreenCells busy() {
    exporter::ScreenCells s;
    for (int i = 0; i < 24 * 80; ++i)
        s.set(i / 80 + 1, i % 80 + 1, pc::Cell{static_cast<std::uint8_t>(i * 7 + 1), static_cast<std::uint8_t>(i * 13)});
    return s;
}

struct Figures {
    double best_ms = 0;
    double median_ms = 0;
    std::size_t bytes = 0;
};

Figures measure(int rounds, const std::function<std::string()>& make) {
    std::vector<double> ms;
    std::size_t bytes = 0;
    for (int i = 0; i < rounds; ++i) {
        const auto t0 = Clock::now();
        bytes = make().size();
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    std::sort(ms.begin(), ms.end());
    return {ms.front(), ms[ms.size() / 2], bytes};
}

void line(const char* what, const char* screen, const Figures& f) {
    std::printf("%-22s %-5s  best %7.3f ms  median %7.3f ms  %7zu bytes\n", what, screen, f.best_ms, f.median_ms, f.bytes);
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    std::vector<std::string> warnings;
    const auto t0 = Clock::now();
    exporter::CellFont font;
    try {
        font = exporter::load_cell_font(std::nullopt, warnings);
    } catch (const exporter::ExportError& e) {
        std::fprintf(stderr, "export_speed: %s\n", e.what());
        return 1;
    }
    std::printf("reading the console fonts        %7.3f ms\n",
                std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    for (const auto& [name, cells] : {std::pair{"form", form()}, std::pair{"busy", busy()}}) {
        line("html", name, measure(rounds, [&] { return exporter::to_html(cells, {"BENCH", false}); }));
        line("png 8x16", name, measure(rounds, [&] { return exporter::encode_png(exporter::rasterise(cells, font, {8, false})); }));
        line("png 9x16", name, measure(rounds, [&] { return exporter::encode_png(exporter::rasterise(cells, font, {9, false})); }));
        line("ansi truecolor", name, measure(rounds, [&] { return exporter::to_ansi(cells, host::ColourDepth::true_colour); }));
    }
    return 0;
}
