#include "painter/rescue.h"

#include <signal.h>

#include <atomic>
#include <bit>
#include <cstring>

#include "pc/rescue_copy.h"
#include "screenfiles/screen_image.h"

namespace painter {

namespace {

using screen::at;

// One whole state of the copy. The handler reads the active one of two, which is
// never the one being changed.
struct Slot {
    screen::Plane chars{};
    screen::Plane attrs{};
    std::uint8_t border = 7;
    RowSet rows_differ = 0;  // the design rows that differ from what the files took in
    bool border_differs = false;
};

struct Kept {
    Slot slots[2];
    volatile sig_atomic_t active = 0;
    screen::Plane taken_chars{};
    screen::Plane taken_attrs{};
    std::uint8_t taken_border = 7;
    std::string name;
};

Kept g;

// f changes a slot; both get the change, the one the handler does not read first.
template <class F>
void change(F f) {
    const int next = 1 - g.active;
    f(g.slots[next]);
    std::atomic_signal_fence(std::memory_order_seq_cst);
    g.active = next;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    f(g.slots[1 - next]);
}

bool row_differs(const screen::Canvas& cv, int r) {
    return std::memcmp(&cv.chars[at(r, 1)], &g.taken_chars[at(r, 1)], pc::kCols) != 0 ||
           std::memcmp(&cv.attrs[at(r, 1)], &g.taken_attrs[at(r, 1)], pc::kCols) != 0;
}

void copy_row(Slot& s, const screen::Canvas& cv, int r) {
    std::memcpy(&s.chars[at(r, 1)], &cv.chars[at(r, 1)], pc::kCols);
    std::memcpy(&s.attrs[at(r, 1)], &cv.attrs[at(r, 1)], pc::kCols);
}

std::size_t fill(std::span<std::uint8_t> out) noexcept {
    const Slot& s = g.slots[g.active];
    if (s.rows_differ == 0 && !s.border_differs) return 0;
    return screenfiles::encode_screen_image(out, s.chars, s.attrs, screen::Region{}, s.border);
}

void arm(const std::string& design_name) {
    g.name = design_name;
    pc::keep_rescue_copy(design_name + ".save", ".vrm", "painter: the design", fill);
}

constexpr RowSet kDesignRows = kEveryRow & ~RowSet{1} & ~(RowSet{1} << screen::kStatusRow);

}  // namespace

void start_rescue(const std::string& design_name) {
    change([](Slot& s) { s = Slot{}; });
    g.taken_chars = {};
    g.taken_attrs = {};
    g.taken_border = Slot{}.border;
    arm(design_name);
}

void rescue_name(const std::string& design_name) {
    if (design_name != g.name) arm(design_name);
}

void rescue_taken_in(const EditorState& st, const screen::Canvas& cv) {
    g.taken_chars = cv.chars;
    g.taken_attrs = cv.attrs;
    g.taken_border = st.border;
    change([&](Slot& s) {
        s.chars = cv.chars;
        s.attrs = cv.attrs;
        s.border = st.border;
        s.rows_differ = 0;
        s.border_differs = false;
    });
}

void keep_rescue(const EditorState& st, const screen::Canvas& cv, RowSet rows) {
    rows &= kDesignRows;
    if (rows == 0 && st.border == g.slots[g.active].border) return;
    RowSet differ = 0;
    for (RowSet left = rows; left != 0; left &= left - 1)
        if (const int r = std::countr_zero(left); row_differs(cv, r)) differ |= RowSet{1} << r;
    // One change for the whole key, so that an end never sees half of it.
    change([&](Slot& s) {
        for (RowSet left = rows; left != 0; left &= left - 1) copy_row(s, cv, std::countr_zero(left));
        s.rows_differ = (s.rows_differ & ~rows) | differ;
        s.border = st.border;
        s.border_differs = st.border != g.taken_border;
    });
}

void end_rescue() { pc::drop_rescue_copy(); }

bool rescue_due() {
    const Slot& s = g.slots[g.active];
    return s.rows_differ != 0 || s.border_differs;
}

}  // namespace painter
