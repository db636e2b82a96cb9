// Data model: the writer remembers what the real terminal shows, cell by cell, with the
// terminal's pen (colours, bold, blink), its cursor and the cursor's visibility. A
// frame is the PC's video state; render() returns the bytes that bring the terminal
// from what it shows to that frame, to be sent in one write: only the cells that
// changed, the cheapest cursor moves between them, one combined select graphic
// rendition holding only what changed, nothing at all when nothing changed. Anything
// unknown (the start, a resize, a terminal given back to us) makes the next frame a
// full repaint.
//
// A frame may carry the video memory's damage: then only the rows changed since the
// last frame from the same memory are compared, each first as a whole (memcmp) and
// cell by cell only between its first and last changed cell, so a frame in which
// nothing changed costs next to nothing. Without damage every row is compared; the
// bytes sent are the same either way.
//
// Blink is sent as SGR 5: the PC's default use of attribute bit 7, and the terminals
// that cannot blink show the cell steady, which loses less than a bright background
// would cost the terminals that can.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "host/colour_depth.h"
#include "host/cursor_motion.h"
#include "host/layout.h"
#include "host/pen.h"
#include "pc/video.h"

namespace host {

struct TermCaps {
    ColourDepth depth = ColourDepth::c256;
    bool bce = true;  // erasing fills with the current background
    std::string civis = "\x1b[?25l";
    std::string cnorm = "\x1b[?25h";
};

struct Frame {
    std::span<const std::uint8_t, pc::kTextBytes> text;
    const pc::TextDamage* damage = nullptr;  // the rows of text that changed, when known
    int cursor_row = 1;  // 1-based, as the Video keeps it
    int cursor_col = 1;
    bool cursor_hidden = false;
    std::uint8_t border = 0;  // PC colour, low four bits
    int term_rows = pc::kRows;
    int term_cols = pc::kCols;
    bool bell = false;
    // Sent after the frame, in the same write: a sequence for the terminal itself (the
    // clipboard), never between the bytes of the picture.
    std::string_view after = {};
};

class FrameWriter {
public:
    explicit FrameWriter(const TermCaps& caps);

    std::string render(const Frame& frame);

    // The terminal no longer shows what was sent: repaint everything next time.
    void invalidate() { invalid_ = true; }

private:
    void move(std::string& out, int row, int col, bool glyph_follows);
    bool fill_gap(std::string& out, int row, int col, const Layout& layout);
    void paint_border(std::string& out, const Layout& layout);
    void put_glyph(std::string& out, std::uint8_t ch);
    void render_row(std::string& out, const Frame& f, int r, const Layout& layout);

    TermCaps caps_;
    ColourCodes codes_;

    bool invalid_ = true;
    bool showing_notice_ = false;
    int rows_ = 0;
    int cols_ = 0;
    int border_ = -1;
    bool cells_valid_ = false;
    std::array<pc::Cell, pc::kRows * pc::kCols> shown_{};  // laid out as video memory is
    // Where the cells of the last frame came from, and the damage clock then.
    const std::uint8_t* shown_text_ = nullptr;
    const pc::TextDamage* shown_damage_ = nullptr;
    std::uint64_t shown_clock_ = 0;
    Pen pen_;
    TermCursor cursor_;
    int cursor_visible_ = -1;  // -1 unknown, 0 hidden, 1 shown
};

}  // namespace host
