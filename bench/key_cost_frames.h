// The screens a painter session shows, one per key read, as the key cost benchmark
// records them in-process and the ncursesw reference replays them: so the reference
// draws exactly what the painter showed, key for key.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "pc/video.h"

namespace bench {

struct ShownFrame {
    std::array<std::uint8_t, pc::kTextBytes> text{};
    std::uint8_t cursor_row = 1;  // 1-based
    std::uint8_t cursor_col = 1;
    bool cursor_hidden = false;
};

// False when the file cannot be written or read whole.
bool write_frames(const std::string& path, const std::vector<ShownFrame>& frames);
bool read_frames(const std::string& path, std::vector<ShownFrame>& frames);

}  // namespace bench
