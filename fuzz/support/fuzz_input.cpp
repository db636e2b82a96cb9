/*
 * Cuts raw fuzz bytes into parts and turns one part into host input. Targets view the bytes as
 * text, split them and hand the key part to type_script. The parts are views, so the input must
 * outlive them.
 */
#include "fuzz/support/fuzz_input.h"

#include "pc/mouse.h"
#include "pc/video.h"

namespace fuzz {

std::string_view as_text(const std::uint8_t* data, std::size_t size) {
    return size == 0 ? std::string_view() : std::string_view(reinterpret_cast<const char*>(data), size);
}

std::vector<std::string_view> split_parts(std::string_view input, std::size_t count) {
    std::vector<std::string_view> parts;
    // Stops one short of count, leaving later separators in the last part: with count 2, two
    // separators still give two parts.
    while (parts.size() + 1 < count) {
        const std::size_t at = input.find(kSeparator);
        if (at == std::string_view::npos) break;
        parts.push_back(input.substr(0, at));
        input.remove_prefix(at + kSeparator.size());
    }
    parts.push_back(input);
    // Pads with empty views, so callers may index every part below count unchecked.
    parts.resize(count);
    return parts;
}

std::string join_parts(std::span<const std::string_view> parts) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) out += kSeparator;
        out += parts[i];
    }
    return out;
}

void type_script(host::ScriptedHost& host, std::string_view bytes, std::size_t max_inputs, bool no_slash) {
    const auto at = [&](std::size_t i) { return static_cast<std::uint8_t>(bytes[i]); };
    for (std::size_t i = 0, n = 0; i < bytes.size() && n < max_inputs; ++n) {
        if (at(i) != 0) {
            // A dropped '/' still counts towards max_inputs.
            if (!(no_slash && at(i) == '/')) host.key(at(i));
            i += 1;
        } else if (i + 1 == bytes.size()) {
            break;
        } else if (at(i + 1) != kMouseScan) {
            host.ext(at(i + 1));
            i += 2;
        } else if (i + 5 <= bytes.size()) {
            // For example, 7 gives action 7 % 3 = 1 and button 7 / 3 = 2.
            const int how = at(i + 2) % 9;
            host.mouse(pc::MouseEvent{static_cast<pc::MouseAction>(how % 3), static_cast<pc::MouseButton>(how / 3),
                                      static_cast<std::int16_t>(at(i + 3) % pc::kRows + 1),
                                      static_cast<std::int16_t>(at(i + 4) % pc::kCols + 1)});
            i += 5;
        } else {
            break;
        }
    }
}

}  // namespace fuzz
