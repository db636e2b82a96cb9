// The ANSI console driver: the byte stream a program writes to its standard output,
// interpreted the way a PC's ANSI driver does it on a colour adapter. It is the only
// place in the system that parses escape sequences. It writes into the displayed text
// buffer and moves the hardware cursor of the Video; it never talks to a terminal.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

#include "pc/video.h"

namespace pc {

class Console {
public:
    Console(Video& video, std::function<void()> bell);

    void write(std::span<const std::uint8_t> bytes);
    void write(std::string_view bytes);

    // The colour that text and clearing take, as set by the last select graphic rendition.
    std::uint8_t attribute() const { return attribute_; }

private:
    using Text = std::span<std::uint8_t, kTextBytes>;
    const std::uint8_t* draw_run(Text text, const std::uint8_t* p, const std::uint8_t* end);
    const std::uint8_t* read_parameters(const std::uint8_t* p, const std::uint8_t* end);
    void parse(std::uint8_t b);
    void execute_csi(std::uint8_t final_byte);
    void select_graphic_rendition();
    void line_feed();
    void blank(int from_row, int from_col, int to_row, int to_col);
    int param(int i, int missing) const;

    Video& video_;
    std::function<void()> bell_;
    // Colours as codes 0, 1, 4, 5 and 30-47 set them; reverse and concealed are modes
    // laid over them, so that a later colour code does not undo them. attribute_ is
    // what text takes.
    std::uint8_t colours_ = 0x07;
    bool reverse_ = false;
    bool concealed_ = false;
    std::uint8_t attribute_ = 0x07;
    int saved_row_ = 1;
    int saved_col_ = 1;
    bool wrap_ = true;
    bool wrap_pending_ = false;  // a character stands in column 80; the next one wraps

    // Parser state survives between writes, so a sequence may arrive split.
    enum class State : std::uint8_t { ground, escape, csi, csi_string };
    State state_ = State::ground;
    static constexpr int kMaxParams = 16;
    std::array<int, kMaxParams> params_{};  // -1: not given
    int current_ = 0;      // the parameter being read; kMaxParams once they overflow
    int param_count_ = 0;  // set when the final byte arrives
    bool private_marker_ = false;  // '=' or '?' after the CSI (set mode ESC[=7h and the like)
};

}  // namespace pc
