#include "fuzz/support/fuzz_input.h"

namespace fuzz {

std::string_view as_text(const std::uint8_t* data, std::size_t size) {
    return size == 0 ? std::string_view() : std::string_view(reinterpret_cast<const char*>(data), size);
}

std::vector<std::string_view> split_parts(std::string_view input, std::size_t count) {
    std::vector<std::string_view> parts;
    while (parts.size() + 1 < count) {
        const std::size_t at = input.find(kSeparator);
        if (at == std::string_view::npos) break;
        parts.push_back(input.substr(0, at));
        input.remove_prefix(at + kSeparator.size());
    }
    parts.push_back(input);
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

std::string whole_keys(std::string_view bytes, std::size_t max_keys, bool no_slash) {
    std::string keys;
    std::size_t n = 0;
    for (std::size_t i = 0; i < bytes.size() && n < max_keys; ++i, ++n) {
        if (bytes[i] == '\0') {
            if (i + 1 == bytes.size()) break;
            keys += bytes[i];
            keys += bytes[++i];
        } else if (!(no_slash && bytes[i] == '/')) {
            keys += bytes[i];
        }
    }
    return keys;
}

}  // namespace fuzz
