/*
 * Feeds terminal output to libvterm and reads back cells, text and cursor, turning the library's
 * positions from 0 into positions from 1. Bytes go in through feed(); while libvterm parses them
 * it calls back into VtermCallbacks, which records modes, bells, OSCs and replies in the
 * VtermScreen passed as the user pointer. The cells and the cursor position stay in libvterm and
 * are fetched on request, so a reader sees the state as of the last feed() or resize(), less an
 * OSC still held back.
 */
#include "vterm_screen.h"

#include <vterm.h>

namespace tp {

// settermprop casts libvterm's mouse number straight to MouseReports, so the two enumerations must
// agree value by value.
static_assert(static_cast<int>(MouseReports::none) == VTERM_PROP_MOUSE_NONE &&
              static_cast<int>(MouseReports::clicks) == VTERM_PROP_MOUSE_CLICK &&
              static_cast<int>(MouseReports::drags) == VTERM_PROP_MOUSE_DRAG &&
              static_cast<int>(MouseReports::moves) == VTERM_PROP_MOUSE_MOVE);

struct VtermCallbacks {
    static int settermprop(VTermProp prop, VTermValue* val, void* user) {
        auto* s = static_cast<VtermScreen*>(user);
        if (prop == VTERM_PROP_ALTSCREEN) s->alt_screen_ = val->boolean != 0;
        if (prop == VTERM_PROP_CURSORVISIBLE) s->cursor_visible_ = val->boolean != 0;
        if (prop == VTERM_PROP_MOUSE) s->mouse_ = static_cast<MouseReports>(val->number);
        return 1;
    }
    static int bell(void* user) {
        ++static_cast<VtermScreen*>(user)->bells_;
        return 1;
    }
    // Each call adds one entry, so an OSC delivered in pieces would become several; feed() passes
    // it on whole to prevent that.
    static int osc(const char* command, std::size_t len, void* user) {
        static_cast<VtermScreen*>(user)->oscs_.emplace_back(command, len);
        return 1;
    }
    // Receives key bytes as well as answers to queries, which is what up_arrow_bytes() relies on.
    static void output(const char* s, std::size_t len, void* user) {
        static_cast<VtermScreen*>(user)->replies_.append(s, len);
    }
    static VTermScreenCallbacks screen() {
        VTermScreenCallbacks cb{};
        cb.settermprop = settermprop;
        cb.bell = bell;
        return cb;
    }
};

namespace {
// libvterm keeps the pointer to a callback table, not a copy, so both tables need static storage.
const VTermScreenCallbacks kScreenCallbacks = VtermCallbacks::screen();
const VTermParserCallbacks kFallbacks = [] {
    VTermParserCallbacks cb{};
    cb.osc = VtermCallbacks::osc;
    return cb;
}();
}

VtermScreen::VtermScreen(int rows, int cols) : rows_(rows), cols_(cols) {
    vt_ = vterm_new(rows, cols);
    vterm_set_utf8(vt_, 1);
    vterm_output_set_callback(vt_, VtermCallbacks::output, this);
    screen_ = vterm_obtain_screen(vt_);
    vterm_screen_enable_altscreen(screen_, 1);
    vterm_screen_set_callbacks(screen_, &kScreenCallbacks, this);
    vterm_screen_set_unrecognised_fallbacks(screen_, &kFallbacks, this);
    // The reset comes after the callbacks are set, so the properties it initialises reach this
    // object too.
    vterm_screen_reset(screen_, 1);
}

VtermScreen::~VtermScreen() { vterm_free(vt_); }

void VtermScreen::feed(std::string_view bytes) {
    // This libvterm hands an OSC split across two writes to the callback only in part:
    // the bytes from an OSC that has not ended yet wait for the rest.
    std::string data = held_ + std::string(bytes);
    held_.clear();
    // Only the last OSC can be unfinished. Fed "ab ESC ]52;c;aG", this writes "ab" and holds the
    // rest; a following "k= BEL" completes it and the whole OSC is written at once.
    const auto start = data.rfind("\x1b]");
    if (start != std::string::npos && data.find('\a', start) == std::string::npos &&
        data.find("\x1b\\", start) == std::string::npos) {
        held_ = data.substr(start);
        data.resize(start);
    }
    vterm_input_write(vt_, data.data(), data.size());
}

void VtermScreen::resize(int rows, int cols) {
    // row_text() and screen_text() loop to these sizes, so they must change together with the
    // emulator's.
    rows_ = rows;
    cols_ = cols;
    vterm_set_size(vt_, rows, cols);
}

std::string VtermScreen::take_replies() {
    std::string r;
    r.swap(replies_);
    return r;
}

std::string VtermScreen::up_arrow_bytes() const {
    const std::size_t before = replies_.size();
    // The key's bytes are appended to replies_ by the output callback; they are copied from there
    // and cut off again, leaving replies not yet taken as they were.
    vterm_keyboard_key(vt_, VTERM_KEY_UP, VTERM_MOD_NONE);
    std::string bytes = replies_.substr(before);
    replies_.resize(before);
    return bytes;
}

CellView VtermScreen::cell(int row, int col) const {
    VTermScreenCell c{};
    vterm_screen_get_cell(screen_, VTermPos{row - 1, col - 1}, &c);
    CellView v;
    v.glyph = c.chars[0] == 0 ? U' ' : static_cast<char32_t>(c.chars[0]);
    // The default and indexed marks must be read before the conversion to RGB below, which
    // overwrites them in place.
    v.default_fg = VTERM_COLOR_IS_DEFAULT_FG(&c.fg);
    v.default_bg = VTERM_COLOR_IS_DEFAULT_BG(&c.bg);
    if (VTERM_COLOR_IS_INDEXED(&c.fg)) v.fg_index = c.fg.indexed.idx;
    if (VTERM_COLOR_IS_INDEXED(&c.bg)) v.bg_index = c.bg.indexed.idx;
    vterm_screen_convert_color_to_rgb(screen_, &c.fg);
    vterm_screen_convert_color_to_rgb(screen_, &c.bg);
    v.fg = Colour{c.fg.rgb.red, c.fg.rgb.green, c.fg.rgb.blue};
    v.bg = Colour{c.bg.rgb.red, c.bg.rgb.green, c.bg.rgb.blue};
    v.blink = c.attrs.blink != 0;
    v.bold = c.attrs.bold != 0;
    v.reverse = c.attrs.reverse != 0;
    return v;
}

std::string VtermScreen::row_text(int row) const {
    std::string s;
    for (int col = 1; col <= cols_; ++col) s += utf8(cell(row, col).glyph);
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

std::string VtermScreen::screen_text() const {
    std::string s;
    for (int row = 1; row <= rows_; ++row) s += row_text(row) + "\n";
    return s;
}

CursorView VtermScreen::cursor() const {
    VTermPos pos{};
    vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
    return CursorView{pos.row + 1, pos.col + 1, cursor_visible_};
}

std::string utf8(char32_t c) {
    std::string s;
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        // U+2022 gives E2 80 A2: the top 4 bits, then two groups of 6.
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (c >> 18));
        s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
    return s;
}

}  // namespace tp
