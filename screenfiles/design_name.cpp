/*
 * Separates a given name into folder and base, drops a design suffix from the base, and finds
 * characters a DOS name cannot hold.
 */
#include "screenfiles/design_name.h"

#include <array>

#include "pc/ascii.h"

namespace screenfiles {

namespace {

constexpr std::array<std::string_view, 5> kDesignSuffixes = {".vrm", ".scr", ".dfd", ".prg", ".dat"};
constexpr std::string_view kRefusedInNames = "\"*+,./:;<=>?[\\]| ";

}  // namespace

DesignPath split_design_name(std::string_view given) {
    const auto slash = given.rfind('/');
    const std::size_t base_at = slash == std::string_view::npos ? 0 : slash + 1;
    DesignPath p{std::string(given.substr(0, base_at)), std::string(given.substr(base_at))};
    for (std::string_view suffix : kDesignSuffixes) {
        // The base ".vrm" is no longer than the suffix, so it stays whole.
        if (p.base.size() <= suffix.size()) continue;
        const std::string_view end = std::string_view(p.base).substr(p.base.size() - suffix.size());
        if (pc::ascii_iequal(end, suffix)) {
            p.base.resize(p.base.size() - suffix.size());
            // Only one suffix goes: "A.scr.vrm" becomes "A.scr".
            break;
        }
    }
    return p;
}

std::string design_name(std::string_view given) {
    DesignPath p = split_design_name(given);
    return p.folder + p.base;
}

std::optional<char> refused_name_character(std::string_view base) {
    for (char ch : base) {
        const auto c = static_cast<unsigned char>(ch);
        // The unsigned c keeps bytes from 80h up out of the control range where char is signed. A
        // slash is refused too, so pass the base without its folder.
        if (c < 0x20 || c == 0x7F || kRefusedInNames.find(ch) != std::string_view::npos) return ch;
    }
    return std::nullopt;
}

}  // namespace screenfiles
