// A terminal emulator in memory (libvterm): bytes in, cells and cursor out. The
// reference against which the host's output is read, in unit tests (fed directly) and
// end-to-end tests (fed from a pseudo-terminal). Rows and columns count from 1.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct VTerm;
struct VTermScreen;

namespace tp {

struct Colour {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const Colour&, const Colour&) = default;
};

struct CellView {
    char32_t glyph = U' ';  // first code point of the cell (a blank for an empty one)
    Colour fg, bg;          // as shown; indexed colours through the emulator's own palette
    int fg_index = -1;      // the palette entry when the colour was sent as one, else -1
    int bg_index = -1;
    bool default_fg = false;
    bool default_bg = false;
    bool blink = false;
    bool bold = false;
    bool reverse = false;
};

struct CursorView {
    int row = 1;
    int col = 1;
    bool visible = true;
    friend bool operator==(const CursorView&, const CursorView&) = default;
};

// What the terminal reports of the mouse, as the program last asked: nothing, presses
// and releases (mode 1000), moves with a button held too (1002), or every move (1003).
enum class MouseReports { none, clicks, drags, moves };

class VtermScreen {
public:
    VtermScreen(int rows, int cols);
    ~VtermScreen();
    VtermScreen(const VtermScreen&) = delete;
    VtermScreen& operator=(const VtermScreen&) = delete;

    void feed(std::string_view bytes);
    void resize(int rows, int cols);

    // What the emulator answers to queries in the bytes it was fed (cursor reports and
    // the like); taken once.
    std::string take_replies();

    int rows() const { return rows_; }
    int cols() const { return cols_; }
    CellView cell(int row, int col) const;
    std::string row_text(int row) const;  // UTF-8, trailing blanks removed
    std::string screen_text() const;      // every row, each followed by a new line
    CursorView cursor() const;
    bool alt_screen() const { return alt_screen_; }
    // What the terminal would send for the Up arrow: ESC O A while keypad mode (smkx)
    // has put the cursor keys in application mode, ESC [ A otherwise.
    std::string up_arrow_bytes() const;
    int bells() const { return bells_; }
    // Every operating system command (OSC) the terminal was sent, without its ESC ] and
    // its end: "52;c;aGk=" for ESC ] 52 ; c ; aGk= BEL.
    const std::vector<std::string>& oscs() const { return oscs_; }
    MouseReports mouse_reports() const { return mouse_; }

private:
    friend struct VtermCallbacks;
    int rows_;
    int cols_;
    VTerm* vt_ = nullptr;
    VTermScreen* screen_ = nullptr;
    bool alt_screen_ = false;
    bool cursor_visible_ = true;
    MouseReports mouse_ = MouseReports::none;
    int bells_ = 0;
    std::vector<std::string> oscs_;
    std::string held_;  // an OSC not yet ended, kept back from the emulator until it is
    mutable std::string replies_;
};

std::string utf8(char32_t c);

}  // namespace tp
