// Key codes: ordinary ones as read_key_byte returns them, extended ones as the second
// byte after a 0.
#pragma once

#include <cstdint>

namespace screen::key {

// Ordinary
inline constexpr std::uint8_t kCtrlA = 1;
inline constexpr std::uint8_t kCtrlD = 4;
inline constexpr std::uint8_t kBackspace = 8;
inline constexpr std::uint8_t kTab = 9;
inline constexpr std::uint8_t kCtrlL = 12;
inline constexpr std::uint8_t kEnter = 13;
inline constexpr std::uint8_t kCtrlR = 18;
inline constexpr std::uint8_t kEsc = 27;

// Extended (scan codes)
inline constexpr std::uint8_t kShiftTab = 15;
inline constexpr std::uint8_t kAltT = 20;
inline constexpr std::uint8_t kHome = 71;
inline constexpr std::uint8_t kUp = 72;
inline constexpr std::uint8_t kPgUp = 73;
inline constexpr std::uint8_t kLeft = 75;
inline constexpr std::uint8_t kRight = 77;
inline constexpr std::uint8_t kEnd = 79;
inline constexpr std::uint8_t kDown = 80;
inline constexpr std::uint8_t kPgDn = 81;
inline constexpr std::uint8_t kIns = 82;
inline constexpr std::uint8_t kDel = 83;

}  // namespace screen::key
