/*
 * Runs one verb on a marked rectangle of the design: copy, cut, erase, fill, the two flips or
 * colour. The rectangle comes from corner picking or from two ready corners, and both ways meet in
 * run_block_verb, which takes the editor's cursor as the first corner and is handed the second.
 * Until a verb runs, the marking exists only on the screen, so whether the screen is redrawn first
 * matters to the verb. Verbs that change cells go through rewrite, and the flips also record a
 * field carry in st.field_moves.
 */
#include "painter/block_menu.h"

#include <optional>
#include <string>
#include <vector>

#include "painter/display.h"
#include "painter/editing.h"
#include "painter/flip.h"
#include "pc/key_codes.h"
#include "screen/screen_ops.h"
#include "screenfiles/menu.h"

namespace painter {

namespace {

using screen::at;

constexpr const char* kFillPrompt = "  << FILL WITH THE NEXT KEY TYPED, ESC CANCELS >>";
constexpr std::uint8_t kBlank = 0x20;

std::optional<BlockVerb> block_menu() {
    const int choice = screenfiles::menu_select("BLOCK", 2, 7, 2, 24, screenfiles::MenuEsc::leaves);
    // The verbs number 1 (copy) to 7 (colour); a result outside that range is no choice, and the
    // caller then runs nothing.
    if (choice < static_cast<int>(BlockVerb::copy) || choice > static_cast<int>(BlockVerb::colour)) return std::nullopt;
    return static_cast<BlockVerb>(choice);
}

void copy_block(EditorState& st, const screen::Canvas& cv, const Rect& r) {
    // The cells are pushed row by row because Clipboard::cell finds them by row * cols + col. For
    // rows 3..5 and columns 10..13, the cell at row 4, column 12 is index 1 * 4 + 2 = 6.
    Clipboard clip{r.rows(), r.cols(), {}};
    std::vector<std::string> text;
    for (int row = r.top; row <= r.bottom; ++row) {
        std::string& line = text.emplace_back();
        for (int c = r.left; c <= r.right; ++c) {
            clip.cells.push_back({cv.chars[at(row, c)], cv.attrs[at(row, c)]});
            line += static_cast<char>(cv.chars[at(row, c)]);
        }
    }
    clip.fields = fields_within(st.fields, r.top, r.bottom, r.left, r.right);
    // The clipboard is built apart and replaced as a whole, so cells and fields of an earlier copy
    // never mix with these.
    st.clipboard = std::move(clip);
    screen::copy_to_clipboard(text);
}

// Every cell of the block rewritten by `cell`, which gives the new one from its place.
template <typename NewCell>
void rewrite(EditorState& st, screen::DesignCanvas& cv, const Rect& r, NewCell cell) {
    // All new cells are worked out before the first is written, because `cell` may read the Canvas
    // that update_cell changes. In a flip of columns 5..8, column 5 takes from 8; written at once,
    // column 8 would then read the new column 5.
    std::vector<pc::Cell> cells;
    for (int row = r.top; row <= r.bottom; ++row)
        for (int c = r.left; c <= r.right; ++c) cells.push_back(cell(row, c));
    auto next = cells.begin();
    for (int row = r.top; row <= r.bottom; ++row)
        for (int c = r.left; c <= r.right; ++c, ++next) update_cell(st, cv, row, c, next->ch, next->attr);
}

void erase(EditorState& st, screen::DesignCanvas& cv, const Rect& r) {
    const std::uint8_t attr = blank_attribute(st);
    rewrite(st, cv, r, [&](int, int) { return pc::Cell{kBlank, attr}; });
}

// The keys that are no character for the editor either: they do not fill.
bool fills(pc::Key k) {
    namespace key = pc::key;
    // The code of an extended key stands for a key and not for a character, so it is refused
    // before the codes are compared.
    if (k.extended) return false;
    switch (k.code) {
    case key::kCtrlA:
    case key::kCtrlD:
    case key::kTab:
    case key::kCtrlL:
    case key::kEnter:
    case key::kCtrlR: return false;
    default: return true;
    }
}

// The first character of a paste; its tabs and line ends are none.
std::optional<std::uint8_t> first_character(const pc::Paste& paste) {
    for (const pc::PasteLine& line : paste.lines)
        for (const pc::PasteItem& item : line)
            if (!item.tab) return item.ch;
    return std::nullopt;
}

// A character pasted is that character, whatever key shares its byte.
void fill_block(EditorState& st, screen::DesignCanvas& cv, const Rect& r) {
    screen::show_message_line(kFillPrompt);
    for (;;) {
        const pc::InputOrPaste input = screen::read_input_or_paste();
        std::optional<std::uint8_t> ch;
        if (const auto* k = std::get_if<pc::Key>(&input)) {
            // Esc changes no cell. The block still shows its marking then, and the caller's redraw
            // pass takes that away.
            if (*k == pc::ordinary_key(pc::key::kEsc)) return;
            if (fills(*k)) ch = k->code;
        } else if (const auto* p = std::get_if<pc::Paste>(&input)) {
            ch = first_character(*p);
        } else {
            continue;  // the mouse
        }
        // A key that does not fill, or a paste of tabs and line ends alone, beeps and the wait
        // goes on.
        if (!ch) {
            screen::beep();
            continue;
        }
        rewrite(st, cv, r, [&](int row, int c) {
            // With colour off, each cell keeps its own Attribute and only its character changes.
            return pc::Cell{*ch, st.colour_on ? st.attribute : cv.attrs[at(row, c)]};
        });
        return;
    }
}

void flip_left_right(EditorState& st, screen::DesignCanvas& cv, const Rect& r) {
    st.field_moves.carries.push_back({FieldCarry::How::mirror_columns, r.top, r.bottom, r.left, r.right});
    rewrite(st, cv, r, [&](int row, int c) {
        // Columns mirror about the middle of the block: in 5..8, column 5 takes from 5 + 8 - 5 = 8
        // and column 6 from 7. The middle column of an odd width takes from itself, but its
        // character is still mirrored.
        const int from = at(row, r.left + r.right - c);
        return pc::Cell{mirror_left_right(cv.chars[from]), cv.attrs[from]};
    });
}

void flip_top_bottom(EditorState& st, screen::DesignCanvas& cv, const Rect& r) {
    st.field_moves.carries.push_back({FieldCarry::How::mirror_rows, r.top, r.bottom, r.left, r.right});
    rewrite(st, cv, r, [&](int row, int c) {
        const int from = at(r.top + r.bottom - row, c);
        return pc::Cell{mirror_top_bottom(cv.chars[from]), cv.attrs[from]};
    });
}

// The menu over the block as shown, then the verb; the cursor stands on the first corner.
void choose_and_run(EditorState& st, screen::DesignCanvas& cv, Corner second) {
    const std::optional<BlockVerb> verb = block_menu();
    if (verb) run_block_verb(*verb, st, cv, second);
}

}  // namespace

void run_block_verb(BlockVerb verb, EditorState& st, screen::DesignCanvas& cv, Corner second) {
    const Rect r = between(cursor(st), second);
    // Colour must come before the redraw: it reads the marked block back from the screen, and a
    // redraw would wipe out the very Attribute it is to take in.
    if (verb == BlockVerb::colour) {
        colour_marked_block(st, cv, second);
        return;
    }
    if (verb != BlockVerb::fill) redraw_design(st, cv);  // the block shows as it is again
    switch (verb) {
    case BlockVerb::copy: copy_block(st, cv, r); break;
    case BlockVerb::cut:
        // The copy reads the Canvas, so it has to be made before the erase blanks it.
        copy_block(st, cv, r);
        erase(st, cv, r);
        break;
    case BlockVerb::erase: erase(st, cv, r); break;
    case BlockVerb::fill: fill_block(st, cv, r); break;
    case BlockVerb::flip_left_right: flip_left_right(st, cv, r); break;
    case BlockVerb::flip_top_bottom: flip_top_bottom(st, cv, r); break;
    case BlockVerb::colour: break;
    }
    place_cursor(st);
}

void block_key(EditorState& st, screen::DesignCanvas& cv) {
    if (const auto second = mark_block(st, cv)) choose_and_run(st, cv, *second);
}

void block_menu_for(EditorState& st, screen::DesignCanvas& cv, Corner first, Corner second) {
    // The first corner must be in the editor's state before a verb runs, since run_block_verb
    // reads it from there.
    set_cursor(st, first);
    // The second corner is also passed as the previous one, so no cell counts as given up and only
    // the block is drawn.
    preview_block(first, second, cv, st.attribute, second);
    screen::ansi_goto(second.row, second.col);
    choose_and_run(st, cv, second);
}

}  // namespace painter
