// What the tests on a pseudo-terminal look for after a program: the strings that leave
// and enter the full-screen mode, the terminal's modes as `stty -a` prints them, and
// the output after a marker.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "common/escaped.h"

namespace e2e {

inline const std::string kRmcup = "\x1b[?1049l";
inline const std::string kSmcup = "\x1b[?1049h";
inline const std::string kCnorm = "\x1b[?12l\x1b[?25h";

// The mode is on in what stty printed (a '-' in front means off).
inline bool mode_on(const std::string& stty, const std::string& mode) {
    const auto separator = [](char c) { return c == ' ' || c == '\n' || c == '\r' || c == ';'; };
    for (std::size_t p = stty.find(mode); p != std::string::npos; p = stty.find(mode, p + 1)) {
        const bool starts = p == 0 || separator(stty[p - 1]);
        const bool ends = p + mode.size() == stty.size() || separator(stty[p + mode.size()]);
        if (starts && ends) return true;
    }
    return false;
}

// The terminal is in its normal cooked modes: icanon, echo, isig, icrnl, opost.
inline void expect_cooked_modes(const std::string& stty) {
    for (const char* mode : {"icanon", "echo", "isig", "icrnl", "opost"})
        EXPECT_TRUE(mode_on(stty, mode)) << mode << " is off:\n" << stty;
}

// The end of the output, for failure messages.
inline std::string tail(const std::string& s) {
    return testsupport::escaped(s.substr(s.size() - std::min<std::size_t>(s.size(), 200)));
}

// What follows the last marker, or nothing.
inline std::string after(const std::string& s, const std::string& marker) {
    const auto p = s.rfind(marker);
    return p == std::string::npos ? std::string() : s.substr(p + marker.size());
}

}  // namespace e2e
