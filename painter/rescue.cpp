#include "painter/rescue.h"

#include <signal.h>

#include <atomic>
#include <cstring>

#include "pc/rescue_copy.h"
#include "screen/design_canvas.h"
#include "screenfiles/fields_file.h"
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
// The properties of the fields as NAME.fields writes them (none: empty), in two
// slots as the cells are; they change seldom, so each change is copied into both. A
// handler compares numbers, never texts being changed: each change has one of its own.
struct KeptFields {
    screenfiles::FieldsFile seen;  // what the texts were made of
    std::string texts[2];
    volatile sig_atomic_t active = 0;
    volatile sig_atomic_t change = 0;  // of the texts
    volatile sig_atomic_t taken = 0;   // the change the files took in
};

struct RescueState {
    Slot slots[2];
    volatile sig_atomic_t active = 0;
    pc::RowSet lagging;  // rows in which the slot not active is behind the active one
    pc::RowSet unsaved;  // rows in which the active slot differs from what the files took in
    Slot taken;          // what the files took in
    KeptFields fields;
    std::string name;
};

RescueState g_rescue;

void copy_row(Slot& s, const screen::Canvas& cv, int r) {
    std::memcpy(&s.chars[at(r, 1)], &cv.chars[at(r, 1)], pc::kCols);
    std::memcpy(&s.attrs[at(r, 1)], &cv.attrs[at(r, 1)], pc::kCols);
}

// Whether the slot differs from what the files took in. Plain loops: an end compares
// in a signal handler.
bool differs(const Slot& s) noexcept {
    if (s.border != g_rescue.taken.border) return true;
    for (int r = 1; r <= screen::kDesignRows; ++r)
        for (int c = 1; c <= pc::kCols; ++c)
            if (s.chars[at(r, c)] != g_rescue.taken.chars[at(r, c)] || s.attrs[at(r, c)] != g_rescue.taken.attrs[at(r, c)])
                return true;
    return false;
}

const std::string& fields_text() noexcept { return g_rescue.fields.texts[g_rescue.fields.active]; }

std::size_t fill_rescue_image(std::span<std::uint8_t> out) noexcept {
    const Slot& s = g_rescue.slots[g_rescue.active];
    if (!differs(s) && g_rescue.fields.change == g_rescue.fields.taken) return 0;
    return screenfiles::encode_screen_image(out, s.chars, s.attrs, screen::Region{}, s.border);
}

// NAME.save.fields beside NAME.save.vrm, when a field has properties.
std::span<const std::uint8_t> fields_copy() noexcept {
    const std::string& text = fields_text();
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

void arm(const std::string& design_name) {
    g_rescue.name = design_name;
    pc::keep_rescue_copy(design_name + ".save", ".vrm", "painter: the design", fill_rescue_image, ".fields", fields_copy);
}

std::string encoded(const screenfiles::FieldsFile& f) {
    return f.entries.empty() && f.unknown.empty() ? std::string() : screenfiles::encode_fields(f);
}

void keep_fields(const screenfiles::FieldsFile& f) {
    KeptFields& k = g_rescue.fields;
    if (f == k.seen) return;
    k.seen = f;
    const int next = 1 - k.active;
    k.texts[next] = encoded(f);
    std::atomic_signal_fence(std::memory_order_seq_cst);
    k.active = next;
    k.change = k.change + 1;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    k.texts[1 - next] = k.texts[next];
}

// Every slot and the taken-in state become `s`.
void set_all(const Slot& s) {
    const int next = 1 - g_rescue.active;
    g_rescue.slots[next] = s;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    g_rescue.active = next;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    g_rescue.slots[1 - next] = s;
    g_rescue.lagging = {};
    g_rescue.unsaved = {};
}

bool same_row(const Slot& a, const Slot& b, int r) {
    return std::memcmp(&a.chars[at(r, 1)], &b.chars[at(r, 1)], pc::kCols) == 0 &&
           std::memcmp(&a.attrs[at(r, 1)], &b.attrs[at(r, 1)], pc::kCols) == 0;
}

}  // namespace

void start_rescue(const std::string& design_name) {
    g_rescue.taken = Slot{};
    set_all(Slot{});
    keep_fields({});
    g_rescue.fields.taken = g_rescue.fields.change;
    arm(design_name);
}

void rescue_name(const std::string& design_name) {
    if (design_name != g_rescue.name) arm(design_name);
}

void rescue_taken_in(const EditorState& st, const screen::Canvas& cv) {
    g_rescue.taken = Slot{cv.chars, cv.attrs, st.border};
    set_all(g_rescue.taken);
}

void rescue_fields_taken_in(const EditorState& st) {
    keep_fields(st.fields.file);
    g_rescue.fields.taken = g_rescue.fields.change;
}

void keep_rescue(const EditorState& st, const screen::Canvas& cv, pc::RowSet rows) {
    keep_fields(st.fields.file);
    rows = rows & screen::kDesignRowSet;
    if (rows.empty() && st.border == g_rescue.slots[g_rescue.active].border) return;
    const int next = 1 - g_rescue.active;
    Slot& s = g_rescue.slots[next];
    (rows | g_rescue.lagging).each([&](int r) { copy_row(s, cv, r); });
    rows.each([&](int r) {
        if (same_row(s, g_rescue.taken, r)) g_rescue.unsaved.remove(r);
        else g_rescue.unsaved.add(r);
    });
    s.border = st.border;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    g_rescue.active = next;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    // The border, one byte, goes along at once.
    g_rescue.slots[1 - next].border = st.border;
    g_rescue.lagging = rows;
}

void end_rescue() { pc::drop_rescue_copy(); }

bool rescue_due_read_whole() { return differs(g_rescue.slots[g_rescue.active]) || g_rescue.fields.change != g_rescue.fields.taken; }

bool rescue_due() {
    return !g_rescue.unsaved.empty() || g_rescue.slots[g_rescue.active].border != g_rescue.taken.border || g_rescue.fields.change != g_rescue.fields.taken;
}

}  // namespace painter
