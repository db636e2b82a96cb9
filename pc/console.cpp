// Data model: the driver draws into the displayed text buffer of the Video and keeps
// the cursor there (1-based). Its own state is the current attribute, the saved
// cursor, the wrap mode and the parser state, which lives in the object so that a
// sequence split across two writes still works. Parameters are bounded: at most
// kMaxParams are kept and each saturates at kParamLimit, so no input can make the
// driver loop long or overflow.
//
// Writing past column 80 wraps: after a character in column 80 the cursor waits there,
// and only the next character goes to column 1 of the next row (scrolling at row 25).
// A CR, LF, BS or cursor placement in between drops the wrap. So a full-width line
// followed by CR LF takes one row, not two, and a 24-row screen file of full lines
// printed line by line does not scroll its first row away.
#include "pc/console.h"

#include <algorithm>
#include <string_view>

namespace pc {

namespace {

constexpr std::uint8_t kEsc = 0x1B;
constexpr int kParamLimit = 9999;

// ANSI colour order to PC colour numbers.
constexpr std::array<std::uint8_t, 8> kAnsiToPc = {0, 4, 2, 6, 1, 5, 3, 7};

// The bytes that act in the ground state: BEL, BS, LF, CR, ESC. All others are drawn.
constexpr std::uint32_t kActing = 1u << 0x07 | 1u << 0x08 | 1u << 0x0A | 1u << 0x0D | 1u << kEsc;
constexpr bool acts(std::uint8_t b) { return b < 0x20 && (kActing >> b & 1u) != 0; }

constexpr bool is_parameter(std::uint8_t b) { return (b >= '0' && b <= '9') || b == ';'; }

}  // namespace

Console::Console(Video& video, std::function<void()> bell) : video_(video), bell_(std::move(bell)) {}

void Console::write(std::string_view bytes) {
    write(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

// Text and the parameters of colour sequences are nearly all of a screen file: runs of
// them are taken in loops of their own, the rest byte by byte.
void Console::write(std::span<const std::uint8_t> bytes) {
    const Text text = video_.text();
    const std::uint8_t* p = bytes.data();
    const std::uint8_t* const end = p + bytes.size();
    while (p != end) {
        if (state_ == State::ground && !acts(*p)) p = draw_run(text, p, end);
        else if (state_ == State::csi && is_parameter(*p)) p = read_parameters(p, end);
        else parse(*p++);
    }
}

const std::uint8_t* Console::draw_run(Text text, const std::uint8_t* p, const std::uint8_t* end) {
    int& col = video_.cursor_col;
    while (p != end && !acts(*p)) {
        if (wrap_pending_) {
            wrap_pending_ = false;
            col = 1;
            line_feed();
        }
        std::uint8_t* cell = text.data() + cell_offset(video_.cursor_row, col);
        const int room = kCols - col + 1;
        int n = 0;
        for (; n < room && p != end && !acts(*p); ++n, ++p) {
            cell[2 * n] = *p;
            cell[2 * n + 1] = attribute_;
        }
        if (n < room) {
            col += n;
            break;
        }
        // The last cell drawn was column 80.
        col = kCols;
        wrap_pending_ = wrap_;
    }
    return p;
}

const std::uint8_t* Console::read_parameters(const std::uint8_t* p, const std::uint8_t* end) {
    for (; p != end && is_parameter(*p); ++p) {
        if (*p == ';') {
            if (current_ < kMaxParams) ++current_;
        } else if (current_ < kMaxParams) {
            int& v = params_[current_];
            v = std::min(std::max(v, 0) * 10 + (*p - '0'), kParamLimit);
        }
    }
    return p;
}

// Blanks in the current colour from one cell to another, both included, row by row.
void Console::blank(int from_row, int from_col, int to_row, int to_col) {
    const auto text = video_.text();
    for (int o = cell_offset(from_row, from_col); o <= cell_offset(to_row, to_col); o += 2) {
        text[o] = 0x20;
        text[o + 1] = attribute_;
    }
}

void Console::line_feed() {
    if (video_.cursor_row < kRows) {
        ++video_.cursor_row;
        return;
    }
    const auto text = video_.text();
    std::copy(text.begin() + 2 * kCols, text.end(), text.begin());
    blank(kRows, 1, kRows, kCols);
}

int Console::param(int i, int missing) const {
    if (i >= param_count_ || params_[i] < 0) return missing;
    return params_[i];
}

// On a colour adapter the underline shows as a blue foreground; reverse swaps the
// colours and leaves intensity and blink with them; concealed text is drawn in the
// background colour without intensity, so that it cannot be seen.
void Console::select_graphic_rendition() {
    for (int i = 0; i < param_count_; ++i) {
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
    int& row = video_.cursor_row;
    int& col = video_.cursor_col;
    const int count = std::max(param(0, 1), 1);
    // Only the sequences that place the cursor drop a waiting wrap; ignored and
    // unknown ones leave everything as it was.
    if (!private_marker_ && std::string_view("HfABCDuJ").find(static_cast<char>(final_byte)) != std::string_view::npos &&
        (final_byte != 'J' || param(0, 0) == 2))
        wrap_pending_ = false;
    if (private_marker_) {
        // Set and reset mode: only line wrap (7) has a meaning on a text screen.
        if ((final_byte == 'h' || final_byte == 'l') && param(0, -1) == 7) {
            wrap_ = final_byte == 'h';
            if (!wrap_) wrap_pending_ = false;
        }
        return;
    }
    switch (final_byte) {
    case 'H':
    case 'f':
        row = std::clamp(param(0, 1), 1, kRows);
        col = std::clamp(param(1, 1), 1, kCols);
        break;
    case 'A': row = std::max(row - count, 1); break;
    case 'B': row = std::min(row + count, kRows); break;
    case 'C': col = std::min(col + count, kCols); break;
    case 'D': col = std::max(col - count, 1); break;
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
            blank(1, 1, kRows, kCols);
            row = 1;
            col = 1;
        }
        break;
    case 'K': blank(row, col, row, kCols); break;
    case 'm': select_graphic_rendition(); break;
    default:
        // Device status reports (n) and key reassignment (p) are never acted upon: a
        // screen file must not be able to type keys or remap them. Others are unknown.
        break;
    }
}

void Console::parse(std::uint8_t b) {
    switch (state_) {
    case State::ground:
        switch (b) {
        case kEsc: state_ = State::escape; break;
        case 0x07: if (bell_) bell_(); break;
        case 0x08:
            wrap_pending_ = false;
            if (video_.cursor_col > 1) --video_.cursor_col;
            break;
        case 0x0A:
            wrap_pending_ = false;
            line_feed();
            break;
        case 0x0D:
            wrap_pending_ = false;
            video_.cursor_col = 1;
            break;
        default: draw_run(video_.text(), &b, &b + 1); break;
        }
        break;
    case State::escape:
        if (b == '[') {
            state_ = State::csi;
            params_.fill(-1);
            current_ = 0;
            private_marker_ = false;
        } else if (b < 0x20 && b != kEsc) {
            state_ = State::ground;  // a control byte breaks off the sequence and acts
            parse(b);
        } else if (b != kEsc) {
            state_ = State::ground;  // an escape sequence of its own, unknown here
        }
        break;
    case State::csi_string:
        // A line end closes an unclosed string too, so a broken sequence cannot
        // swallow the rest of a file.
        if (b == '"') state_ = State::csi;
        else if (b == 0x0A || b == 0x0D) {
            state_ = State::ground;
            parse(b);
        }
        break;
    case State::csi:
        if (is_parameter(b)) {
            read_parameters(&b, &b + 1);
        } else if (b == '=' || b == '?') {
            private_marker_ = true;
        } else if (b == '"') {
            state_ = State::csi_string;
        } else if (b >= 0x40 && b <= 0x7E) {
            param_count_ = std::min(current_ + 1, kMaxParams);
            state_ = State::ground;
            execute_csi(b);
        } else if (b == kEsc) {
            state_ = State::escape;
        } else if (b < 0x20) {
            // A control byte breaks off the sequence and acts on its own.
            state_ = State::ground;
            parse(b);
        }
        // Intermediate bytes (20h..2Fh) and the others are passed over.
        break;
    }
}

}  // namespace pc
