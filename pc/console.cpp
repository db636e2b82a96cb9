// Data model: the driver draws into the displayed text buffer of the Video and keeps
// the cursor there (1-based). Its own state is the current attribute, the saved
// cursor, the wrap mode and the parser state, which lives in the object so that a
// sequence split across two writes still works. Parameters are bounded: at most
// kMaxParams are kept and each saturates at kParamLimit, so no input can make the
// driver loop long or overflow.
#include "pc/console.h"

#include <algorithm>
#include <array>

namespace pc {

namespace {

constexpr std::uint8_t kEsc = 0x1B;
constexpr int kParamLimit = 9999;

// ANSI colour order to PC colour numbers.
constexpr std::array<std::uint8_t, 8> kAnsiToPc = {0, 4, 2, 6, 1, 5, 3, 7};

}  // namespace

Console::Console(Video& video, std::function<void()> bell) : video_(video), bell_(std::move(bell)) {}

void Console::write(std::string_view bytes) {
    write(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

void Console::line_feed() {
    if (video_.cursor_row < kRows) {
        ++video_.cursor_row;
        return;
    }
    auto t = video_.text();
    std::copy(t.begin() + 160, t.end(), t.begin());
    for (int c = 1; c <= kCols; ++c) video_.set_cell(kRows, c, Cell{0x20, attribute_});
}

void Console::put_glyph(std::uint8_t b) {
    video_.set_cell(video_.cursor_row, video_.cursor_col, Cell{b, attribute_});
    if (video_.cursor_col < kCols) {
        ++video_.cursor_col;
    } else if (wrap_) {
        video_.cursor_col = 1;
        line_feed();
    }
}

int Console::param(int i, int missing) const {
    if (i >= param_count_ || !param_given_[i]) return missing;
    return params_[i];
}

// On a colour adapter the underline shows as a blue foreground; reverse swaps the
// colours and leaves intensity and blink with them; concealed text is drawn in the
// background colour without intensity, so that it cannot be seen.
void Console::select_graphic_rendition() {
    const int n = std::max(param_count_, 1);
    for (int i = 0; i < n; ++i) {
        const int p = param(i, 0);
        std::uint8_t& c = colours_;
        switch (p) {
        case 0:
            c = 0x07;
            reverse_ = concealed_ = false;
            break;
        case 1: c |= 0x08; break;
        case 4: c = static_cast<std::uint8_t>((c & 0xF8) | 0x01); break;
        case 5: c |= 0x80; break;
        case 7: reverse_ = true; break;
        case 8: concealed_ = true; break;
        default:
            if (p >= 30 && p <= 37) c = static_cast<std::uint8_t>((c & 0xF8) | kAnsiToPc[p - 30]);
            if (p >= 40 && p <= 47) c = static_cast<std::uint8_t>((c & 0x8F) | kAnsiToPc[p - 40] << 4);
            break;
        }
    }
    std::uint8_t a = colours_;
    if (reverse_) a = static_cast<std::uint8_t>((a & 0x88) | (a & 0x07) << 4 | (a & 0x70) >> 4);
    if (concealed_) a = static_cast<std::uint8_t>((a & 0xF0) | (a & 0x70) >> 4);
    attribute_ = a;
}

void Console::execute_csi(std::uint8_t final_byte) {
    auto& row = video_.cursor_row;
    auto& col = video_.cursor_col;
    const auto count = [&] { return std::max(param(0, 1), 1); };
    if (private_marker_) {
        // Set and reset mode: only line wrap (7) has a meaning on a text screen.
        if ((final_byte == 'h' || final_byte == 'l') && param(0, -1) == 7) wrap_ = final_byte == 'h';
        return;
    }
    switch (final_byte) {
    case 'H':
    case 'f':
        row = std::clamp(std::max(param(0, 1), 1), 1, kRows);
        col = std::clamp(std::max(param(1, 1), 1), 1, kCols);
        break;
    case 'A': row = std::max(row - count(), 1); break;
    case 'B': row = std::min(row + count(), kRows); break;
    case 'C': col = std::min(col + count(), kCols); break;
    case 'D': col = std::max(col - count(), 1); break;
    case 's':
        saved_row_ = row;
        saved_col_ = col;
        break;
    case 'u':
        row = saved_row_;
        col = saved_col_;
        break;
    case 'J':
        if (param(0, 0) == 2) {
            for (int r = 1; r <= kRows; ++r)
                for (int c = 1; c <= kCols; ++c) video_.set_cell(r, c, Cell{0x20, attribute_});
            row = 1;
            col = 1;
        }
        break;
    case 'K':
        for (int c = col; c <= kCols; ++c) video_.set_cell(row, c, Cell{0x20, attribute_});
        break;
    case 'm': select_graphic_rendition(); break;
    default:
        // Device status reports (n) and key reassignment (p) are never acted upon: a
        // screen file must not be able to type keys or remap them. Others are unknown.
        break;
    }
}

void Console::write(std::span<const std::uint8_t> bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const std::uint8_t b = bytes[i];
        switch (state_) {
        case State::ground:
            switch (b) {
            case kEsc: state_ = State::escape; break;
            case 0x07: if (bell_) bell_(); break;
            case 0x08: if (video_.cursor_col > 1) --video_.cursor_col; break;
            case 0x0A: line_feed(); break;
            case 0x0D: video_.cursor_col = 1; break;
            default: put_glyph(b); break;
            }
            break;
        case State::escape:
            if (b == '[') {
                state_ = State::csi;
                param_count_ = 0;
                private_marker_ = false;
                std::fill(std::begin(param_given_), std::end(param_given_), false);
                std::fill(std::begin(params_), std::end(params_), 0);
            } else {
                state_ = b == kEsc ? State::escape : State::ground;
            }
            break;
        case State::csi_string:
            if (b == '"') state_ = State::csi;
            break;
        case State::csi:
            if (b >= '0' && b <= '9') {
                if (param_count_ == 0) param_count_ = 1;
                const int i2 = param_count_ - 1;
                if (i2 < kMaxParams) {
                    params_[i2] = std::min(params_[i2] * 10 + (b - '0'), kParamLimit);
                    param_given_[i2] = true;
                }
            } else if (b == ';') {
                if (param_count_ == 0) param_count_ = 1;
                if (param_count_ < kMaxParams + 1) ++param_count_;
            } else if (b == '=' || b == '?') {
                private_marker_ = true;
            } else if (b == '"') {
                state_ = State::csi_string;
            } else if (b >= 0x40 && b <= 0x7E) {
                param_count_ = std::min(param_count_, kMaxParams);
                execute_csi(b);
                state_ = State::ground;
            } else if (b == kEsc) {
                state_ = State::escape;
            } else if (b < 0x20) {
                // A control byte breaks off the sequence and acts on its own.
                state_ = State::ground;
                --i;
            }
            // Intermediate bytes (20h..2Fh) are passed over.
            break;
        }
    }
}

}  // namespace pc
