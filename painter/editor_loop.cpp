/*
 * Runs the painter's dialogue with the user: shows the title screen, loads the design, then takes
 * keys, mouse events and pastes one after another without end. handle_input passes each input to
 * run_input, which puts changes between start_step and record_step so that they can be undone;
 * keys go on through handle_key to edit_key and handle_extended. EditorState and the Canvas travel
 * together through these calls and are changed in place. redraw_pass brings the screen, the
 * Canvas, the dimming and row 25 back into agreement, and is also what loads the design.
 */
#include "painter/editor_loop.h"

#include <utility>

#include "painter/block_menu.h"
#include "painter/display.h"
#include "painter/editing.h"
#include "painter/field_screen.h"
#include "painter/main_menu.h"
#include "painter/paste.h"
#include "painter/rescue.h"
#include "painter/undo.h"
#include "pc/key_codes.h"
#include "screen/screen_ops.h"
#include "screenfiles/field_runs.h"
#include "screenfiles/fields_file.h"
#include "screenfiles/own_screens.h"
#include "screenfiles/screen_display.h"

namespace painter {

namespace {

void handle_extended(EditorState& st, screen::DesignCanvas& cv, std::uint8_t scan) {
    namespace k = pc::key;
    switch (scan) {
    case k::kAltB:
        block_key(st, cv);
        redraw_pass(st, cv);
        break;
    case k::kAltV: paste_clipboard(st, cv, cursor(st)); break;
    case k::kAltW: quick_write(st, cv); break;
    case k::kAltF:
        // field_properties returns true even when its screen was left without keeping anything, as
        // the design must be drawn again either way. On false its message stands on row 25, and a
        // redraw pass here would put the status line over it.
        if (field_properties(st, cv)) redraw_pass(st, cv);
        break;
    case k::kUp: drawing_move(st, cv, dir::kUp); break;
    case k::kDown: drawing_move(st, cv, dir::kDown); break;
    case k::kLeft: drawing_move(st, cv, dir::kLeft); break;
    case k::kRight: drawing_move(st, cv, dir::kRight); break;
    case k::kIns: insert_blank(st, cv); break;
    case k::kDel: delete_at_cursor(st, cv); break;
    case k::kEnd: erase_to_end(st, cv); break;
    case k::kBackspaceKey: erase_before_cursor(st, cv); break;
    default: screen::beep(); break;
    }
}

void edit_key(EditorState& st, screen::DesignCanvas& cv, pc::Key key) {
    namespace k = pc::key;
    // Goes first: the moves it takes, such as Tab and Home, would otherwise end in the beep of
    // handle_extended or be typed as characters.
    if (cursor_key(st, key)) return;
    if (key.extended) {
        handle_extended(st, cv, key.code);
        return;
    }
    switch (key.code) {
    case k::kEnter:
        capture_design(st, cv);
        redraw_pass(st, cv);
        break;
    case k::kEsc: menu_command(st, cv); break;
    case k::kCtrlA: insert_line(st, cv); break;
    case k::kCtrlR: repeat_line(st, cv); break;
    case k::kCtrlD: delete_line(st, cv); break;
    case k::kCtrlL: copy_right(st, cv); break;
    default: type_character(st, cv, key.code); break;
    }
}

}  // namespace

void menu_command(EditorState& st, screen::DesignCanvas& cv) {
    const std::optional<MenuChoice> choice = main_menu();
    if (!choice) return;
    switch (run_command(*choice, st, cv)) {
    case AfterCommand::redraw_pass: redraw_pass(st, cv); break;
    case AfterCommand::status_line:
        show_status_line(st);
        break;
    case AfterCommand::none: break;
    }
}

namespace {

// The properties of the fields just loaded, from NAME.fields beside the design; what is
// wrong with the file (an entry with a problem is left out whole) goes to `problems`.
// The file itself is left as it is until a WRITE.
void load_fields(EditorState& st, const screen::Canvas& cv, std::vector<std::string>& problems) {
    // field_runs finds the runs of "@" in the Canvas, so the loaded screen must have been captured
    // into it before this call.
    const screenfiles::FieldsRead read = screenfiles::read_fields_file(st.design_name, screenfiles::field_runs(cv));
    st.fields = screenfiles::design_fields(read.file);
    problems.insert(problems.end(), read.problems.begin(), read.problems.end());
}

}  // namespace

bool show_field_label(EditorState& st, const screen::Canvas& cv) {
    FieldLabel label = field_label(st.fields, cv, st.cursor_row, st.cursor_col);
    if (label == st.field_label) return false;
    // The new label is stored even while row 25 holds a message or a word; the status line catches
    // up when it is next drawn.
    st.field_label = std::move(label);
    if (st.row25 == Row25::status) show_status_line(st);
    return true;
}

void redraw_pass(EditorState& st, screen::DesignCanvas& cv) {
    // A damaged screen image is drawn as far as it goes; row 25 says so until the next
    // redraw, so that nobody takes it for the whole design and writes over it unawares.
    // So are the problems of its NAME.fields.
    std::vector<std::string> problems;
    // Kept in a local because reload is cleared further down, while the last steps still depend on
    // whether this pass loaded.
    const bool loaded = st.reload != 0;
    if (loaded) {
        undim(st, cv);
        std::string damage;
        // The painter shows the design's fields as the "@" they are.
        screenfiles::load_design(st.design_name, st.region, st.border, &damage, screenfiles::FieldMarkers::shown);
        if (!damage.empty()) problems.push_back(damage);
        screen::set_border_colour(st.border);
        show_status_line(st);
    } else {
        redraw_design(st, cv);
    }
    // The capture comes before the dimming, so that the Canvas takes the design's own colours and
    // not the dimmed ones.
    capture_design(st, cv);
    if (loaded) load_fields(st, cv, problems);
    dim_outside_region(st, st.region.first_row, st.region.last_row, st.region.first_col, st.region.last_col,
                       cv.chars);
    // Set before the status line is drawn, so that the line names the right field at once and
    // show_field_label finds no change afterwards.
    st.field_label = field_label(st.fields, cv, st.cursor_row, st.cursor_col);
    show_status_line(st);
    // Has to follow show_status_line, which writes to the same row. Marked as a message and not as
    // a word, it outlives the next key, because handle_input clears only words.
    if (!problems.empty()) {
        screen::show_message_line(first_and_more(problems));
        st.row25 = Row25::message;
    }
    place_cursor(st);
    st.reload = 0;
    screen::cursor_visible(1);
    if (loaded) {
        rescue_taken_in(st, cv);
        rescue_fields_taken_in(st);
    }
}

void handle_key(EditorState& st, screen::DesignCanvas& cv, pc::Key key) {
    // The undo keys are dealt with before start_step, so that going back or forth is not itself
    // recorded as a step.
    if (undo_key(st, cv, key)) return;
    const bool command = key == pc::ordinary_key(pc::key::kEsc) || key == pc::extended_key(pc::key::kAltB) ||
                         key == pc::extended_key(pc::key::kAltF);
    const StepKind kind = command                                    ? StepKind::command
                          : key == pc::ordinary_key(pc::key::kEnter) ? StepKind::capture
                                                                      : StepKind::edit;
    // The two step calls must enclose edit_key: the first before anything changes, the second once
    // the key has done its work.
    start_step(st, cv);
    edit_key(st, cv, key);
    record_step(st, cv, kind);
}

namespace {

void run_input(EditorState& st, screen::DesignCanvas& cv, EditorMouse& mouse, const pc::InputOrPaste& input) {
    if (const auto* e = std::get_if<pc::MouseEvent>(&input)) {
        if (const auto block = handle_mouse(st, cv, mouse, *e)) {
            start_step(st, cv);
            block_menu_for(st, cv, block->first, block->second);
            redraw_pass(st, cv);
            record_step(st, cv, StepKind::command);
        }
        return;
    }
    end_mouse(st, cv, mouse);
    if (const auto* p = std::get_if<pc::Paste>(&input)) {
        start_step(st, cv);
        paste_text(st, cv, *p);
        record_step(st, cv, StepKind::edit);
        return;
    }
    handle_key(st, cv, std::get<pc::Key>(input));
}

}  // namespace

void handle_input(EditorState& st, screen::DesignCanvas& cv, EditorMouse& mouse,
                  const pc::InputOrPaste& input) {
    // A word on what the key before did is over.
    if (st.row25 == Row25::word) show_status_line(st);
    // The old word was cleared before this call, so a word set by this input stays up until the
    // next one. The label and the unsaved mark come after it, because the input may have moved the
    // cursor or changed the design.
    run_input(st, cv, mouse, input);
    show_field_label(st, cv);
    show_unsaved_mark(st, rescue_due());
}

void editor_loop(EditorState& st, screen::DesignCanvas& cv) {
    screenfiles::show_screen_file(screenfiles::own_screen("tableau", ".scr").base);
    screen::wait_any_key();
    for (std::int16_t r = 1; r <= pc::kRows; ++r)
        for (std::int16_t c = 1; c <= pc::kCols; ++c) screen::screen_put_cell(r, c, ' ', screen::kDefaultAttribute);
    // A fresh state has reload at 1, so this first pass loads the design and its fields instead of
    // redrawing an empty Canvas.
    redraw_pass(st, cv);
    EditorMouse mouse;
    for (;;) handle_input(st, cv, mouse, screen::read_input_or_paste());
}

}  // namespace painter
