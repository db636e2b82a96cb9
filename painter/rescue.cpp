#include "painter/rescue.h"

#include <signal.h>

#include <atomic>
#include <cstring>

#include "pc/rescue_copy.h"
#include "screen/design_canvas.h"
#include "screenfiles/screen_image.h"

namespace painter {

namespace {

using screen::at;

// A state of the design's rows 1..24 and its border colour.
struct Slot {
    screen::Plane chars{};
    screen::Plane attrs{};
    std::uint8_t border = 7;
};

// Two slots: an end reads the active one, which is whole and never being changed. A
// key's rows go into the other, which then becomes the active one; the one left
// behind lags by the rows of that key and takes them at the next change, so that a
// key costs one copy of each row it changed.
struct Kept {
    Slot slots[2];
    volatile sig_atomic_t active = 0;
    pc::RowSet lagging;  // rows in which the slot not active is behind the active one
    pc::RowSet unsaved;  // rows in which the active slot differs from what the files took in
    Slot taken;          // what the files took in
    std::string name;
};

Kept g;

void copy_row(Slot& s, const screen::Canvas& cv, int r) {
    std::memcpy(&s.chars[at(r, 1)], &cv.chars[at(r, 1)], pc::kCols);
    std::memcpy(&s.attrs[at(r, 1)], &cv.attrs[at(r, 1)], pc::kCols);
}

// Whether the slot differs from what the files took in. Plain loops: an end compares
// in a signal handler.
bool differs(const Slot& s) noexcept {
    if (s.border != g.taken.border) return true;
    for (int r = 1; r <= screen::kDesignRows; ++r)
        for (int c = 1; c <= pc::kCols; ++c)
            if (s.chars[at(r, c)] != g.taken.chars[at(r, c)] || s.attrs[at(r, c)] != g.taken.attrs[at(r, c)])
                return true;
    return false;
}

std::size_t fill(std::span<std::uint8_t> out) noexcept {
    const Slot& s = g.slots[g.active];
    if (!differs(s)) return 0;
    return screenfiles::encode_screen_image(out, s.chars, s.attrs, screen::Region{}, s.border);
}

void arm(const std::string& design_name) {
    g.name = design_name;
    pc::keep_rescue_copy(design_name + ".save", ".vrm", "painter: the design", fill);
}

// Every slot and the taken-in state become `s`.
void set_all(const Slot& s) {
    const int next = 1 - g.active;
    g.slots[next] = s;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    g.active = next;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    g.slots[1 - next] = s;
    g.lagging = {};
    g.unsaved = {};
}

bool same_row(const Slot& a, const Slot& b, int r) {
    return std::memcmp(&a.chars[at(r, 1)], &b.chars[at(r, 1)], pc::kCols) == 0 &&
           std::memcmp(&a.attrs[at(r, 1)], &b.attrs[at(r, 1)], pc::kCols) == 0;
}

}  // namespace

void start_rescue(const std::string& design_name) {
    g.taken = Slot{};
    set_all(Slot{});
    arm(design_name);
}

void rescue_name(const std::string& design_name) {
    if (design_name != g.name) arm(design_name);
}

void rescue_taken_in(const EditorState& st, const screen::Canvas& cv) {
    g.taken = Slot{cv.chars, cv.attrs, st.border};
    set_all(g.taken);
}

void keep_rescue(const EditorState& st, const screen::Canvas& cv, pc::RowSet rows) {
    rows = rows & screen::kDesignRowSet;
    if (rows.empty() && st.border == g.slots[g.active].border) return;
    const int next = 1 - g.active;
    Slot& s = g.slots[next];
    (rows | g.lagging).each([&](int r) { copy_row(s, cv, r); });
    rows.each([&](int r) {
        if (same_row(s, g.taken, r)) g.unsaved.remove(r);
        else g.unsaved.add(r);
    });
    s.border = st.border;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    g.active = next;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    // The border, one byte, goes along at once.
    g.slots[1 - next].border = st.border;
    g.lagging = rows;
}

void end_rescue() { pc::drop_rescue_copy(); }

bool rescue_due_read_whole() { return differs(g.slots[g.active]); }

bool rescue_due() { return !g.unsaved.empty() || g.slots[g.active].border != g.taken.border; }

}  // namespace painter
