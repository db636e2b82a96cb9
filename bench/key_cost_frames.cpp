/*
 * Stores a list of screens as fixed-size binary records and reads them back, so that one program
 * can record what another replays. Both functions rely on the same record layout and must change
 * together.
 */
#include "key_cost_frames.h"

#include <cstdio>
#include <memory>

namespace bench {

namespace {

struct Closer {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, Closer>;

// Each record is the text memory followed by cursor row, cursor column and a hidden flag, one byte
// each.
constexpr std::size_t kRecord = pc::kTextBytes + 3;

}  // namespace

bool write_frames(const std::string& path, const std::vector<ShownFrame>& frames) {
    File f(std::fopen(path.c_str(), "wb"));
    if (!f) return false;
    for (const ShownFrame& s : frames) {
        std::array<std::uint8_t, kRecord> rec{};
        std::copy(s.text.begin(), s.text.end(), rec.begin());
        rec[pc::kTextBytes] = s.cursor_row;
        rec[pc::kTextBytes + 1] = s.cursor_col;
        rec[pc::kTextBytes + 2] = s.cursor_hidden ? 1 : 0;
        if (std::fwrite(rec.data(), 1, rec.size(), f.get()) != rec.size()) return false;
    }
    return true;
}

bool read_frames(const std::string& path, std::vector<ShownFrame>& frames) {
    File f(std::fopen(path.c_str(), "rb"));
    if (!f) return false;
    std::array<std::uint8_t, kRecord> rec{};
    std::size_t n = 0;
    while ((n = std::fread(rec.data(), 1, rec.size(), f.get())) == rec.size()) {
        ShownFrame s;
        std::copy(rec.begin(), rec.begin() + pc::kTextBytes, s.text.begin());
        s.cursor_row = rec[pc::kTextBytes];
        s.cursor_col = rec[pc::kTextBytes + 1];
        s.cursor_hidden = rec[pc::kTextBytes + 2] != 0;
        frames.push_back(s);
    }
    // A leftover partial record means a damaged file. An empty list is refused too, because the
    // replay shows frame 0 without checking.
    return n == 0 && !frames.empty();
}

}  // namespace bench
