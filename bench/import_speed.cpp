// How long vrmimport's reading of a file takes (the SAUCE split, the encoding, the text
// printed through the console driver, the window kept), for 2 MiB of each kind of
// input: line feeds alone, lines of text, lines of one letter, UTF-8 text, colour art,
// erases of the screen and of lines, cursor moves far to the right, and bytes of every
// value; each on a screen of 80 columns and on one that a SAUCE record asks to be 65535
// wide (read as wide as vrmimport reads at most).
//
//   import_speed [MIB [ROUNDS]]   MIB of each input (2), the best of ROUNDS readings (3)
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "import/picture.h"
#include "screenfiles/sauce.h"

namespace {

using Clock = std::chrono::steady_clock;

// piece(i) again and again up to `bytes`.
std::string repeated(std::size_t bytes, const std::function<std::string(std::size_t)>& piece) {
    std::string s;
    for (std::size_t i = 0; s.size() < bytes; ++i) s += piece(i);
    s.resize(bytes);
    return s;
}

struct Input {
    const char* name;
    std::function<std::string(std::size_t)> piece;
};

const std::vector<Input>& inputs() {
    static const std::vector<Input> all = {
        {"line feeds", [](std::size_t) { return std::string("\n"); }},
        {"lines of text", [](std::size_t i) { return "line " + std::to_string(i) + " of a plain text file\n"; }},
        {"short lines", [](std::size_t) { return std::string("x\n"); }},
        {"UTF-8 text", [](std::size_t) { return std::string("┌── Größe “quoted” ─┐ █▓▒░ naïve café\n"); }},
        {"colour art", [](std::size_t i) {
             return "\x1b[" + std::to_string(30 + i % 8) + ";" + std::to_string(40 + i / 8 % 8) + "m\xdb\xdb\xb1\xb0" +
                    (i % 20 == 19 ? "\r\n" : "");
         }},
        {"screen erases", [](std::size_t i) { return std::string(i % 2 ? "\x1b[44m\x1b[2J" : "\x1b[40m\x1b[2J"); }},
        {"line erases", [](std::size_t i) { return std::string(i % 2 ? "\x1b[44m\x1b[K\n" : "\x1b[40m\x1b[2K\n"); }},
        {"far right and back", [](std::size_t i) {
             return std::string("\x1b[65535Gx\x1b[1G") + (i % 2 ? "\x1b[45m\x1b[1K" : "\x1b[K\n");
         }},
        {"every byte", [](std::size_t i) {
             std::uint32_t x = static_cast<std::uint32_t>(i) * 2654435761u;
             return std::string(1, static_cast<char>(x >> 24 | 1));  // no NUL: still text
         }},
    };
    return all;
}

std::string with_width(std::string text, int width) {
    if (width == 80) return text;
    screenfiles::Sauce s;
    s.tinfo[0] = static_cast<std::uint16_t>(width);
    s.file_size = static_cast<std::uint32_t>(text.size());
    return text + screenfiles::encode_sauce(s);
}

}  // namespace

int main(int argc, char** argv) {
    const double mib = argc > 1 ? std::max(0.01, std::atof(argv[1])) : 2.0;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    const auto bytes = static_cast<std::size_t>(mib * 1024 * 1024);
    std::printf("%.2f MiB of each input, the best of %d readings\n\n", mib, rounds);
    std::printf("%-20s %12s %12s\n", "input", "80 columns", "65535 columns");
    for (const Input& in : inputs()) {
        const std::string text = repeated(bytes, in.piece);
        std::printf("%-20s", in.name);
        for (const int width : {80, 65535}) {
            const std::string file = with_width(text, width);
            double best = 1e300;
            for (int r = 0; r < rounds; ++r) {
                const auto t0 = Clock::now();
                try {
                    (void)importer::read_picture(file, importer::ReadOptions{});
                } catch (const importer::ImportError& e) {
                    std::printf(" refused: %s", e.what());
                }
                best = std::min(best, std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
            }
            std::printf(" %9.1f ms", best);
            std::fflush(stdout);
        }
        std::printf("\n");
    }
    return 0;
}
