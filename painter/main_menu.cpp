/*
 * Turns a line chosen on the main menu into a command and carries it out. main_menu makes a
 * MenuChoice of the number from menu_select, run_command acts on the EditorState and the canvas,
 * and its AfterCommand tells the caller how much to redraw. Quit, palette, block and help call
 * capture_design before they draw over the screen. WRITE and quick_write both pass what was
 * written through took_in, which tells the rescue.
 */
#include "painter/main_menu.h"

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "dbase/format_file.h"
#include "painter/blocks.h"
#include "painter/display.h"
#include "painter/field_screen.h"
#include "painter/painter.h"
#include "painter/palette.h"
#include "painter/rescue.h"
#include "pc/exec.h"
#include "pc/key_codes.h"
#include "pc/line_input.h"
#include "pc/machine.h"
#include "screen/screen_ops.h"
#include "screenfiles/menu.h"
#include "screenfiles/own_screens.h"
#include "screenfiles/screen_display.h"
#include "screenfiles/write_design.h"

namespace painter {

namespace {

// The longest line that is run has 123 characters; a longer one goes straight to the key prompt.
constexpr std::size_t kShellLineMax = 127;
constexpr std::size_t kShellLineLimit = 124;  // the command tail of DOS holds less

// Any key but Esc falls through to the redraw_pass of run_command, which brings the design back
// after the clear.
void quit(EditorState& st, screen::DesignCanvas& cv) {
    capture_design(st, cv);
    screen::ansi_clear();
    screen::console_print("\nQUIT SELECTED, CONFIRM QUIT");
    screen::console_print("\nDepress ESCAPE to exit");
    screen::console_print("\nDepress any other key to resume");
    if (rescue_due()) screen::console_print("\nThe design has changes that no WRITE has saved: ESCAPE loses them");
    if (screen::read_key() == pc::ordinary_key(pc::key::kEsc)) {
        st.border = 0;
        screen::set_border_colour(0);
        exit_painter();
    }
}

void palette(EditorState& st, screen::DesignCanvas& cv) {
    capture_design(st, cv);
    redraw_design(st, cv);
    // The palette gets the address of the current attribute, so a choice there takes effect
    // without being copied back.
    if (colour_palette(&st.attribute) == -1) {
        screen::cursor_visible(1);
        st.cursor_row = 1;
        st.cursor_col = 1;
    }
}

void block(EditorState& st, screen::DesignCanvas& cv) {
    capture_design(st, cv);
    redraw_design(st, cv);
    block_command(st, cv);
}

// The files the painter starts from hold the design now.
void took_in(EditorState& st, const screen::Canvas& cv, const screenfiles::WrittenFiles& written) {
    // The field list dropped the properties whose field is gone, and said so.
    if (written.dfd) {
        // Until a field list is written these entries stay, since follow_fields can still give
        // them back to a run that returns.
        st.fields.gone.clear();
        rescue_fields_taken_in(st);
    }
    // Either file is enough here, but a field list alone is not: it leaves the rescue of the
    // canvas as it was.
    if (written.scr || written.vrm) rescue_taken_in(st, cv);
}

void write_command(EditorState& st, const screen::Canvas& cv) {
    screenfiles::WriteReport report;
    screenfiles::write_design(cv, st.design_name, st.region, st.border, &report, st.fields);
    // WRITE may have changed the design's name, so the rescue gets the new one before took_in
    // reports to it.
    rescue_name(st.design_name);
    // A WRITE left without a choice leaves Alt-W as it was.
    if (!report.chosen.empty()) st.last_write = report.chosen;
    took_in(st, cv, report.written);
}

// "WRITTEN: A.scr A.vrm", and "NOT WRITTEN: ..." for what failed.
std::string written_word(std::string_view name, std::span<const screenfiles::WriteChoice> outputs,
                         const screenfiles::WrittenFiles& written) {
    // Each file name brings its own leading blank, which is why the labels below end at the colon.
    // One success and one failure give "WRITTEN: A.scr; NOT WRITTEN: A.vrm".
    std::string done, failed;
    for (const screenfiles::WriteChoice& c : outputs)
        for (const std::string& file : screenfiles::output_files(name, c.output))
            (screenfiles::was_written(written, c.output) ? done : failed) += " " + file;
    std::string word;
    if (!done.empty()) word = "WRITTEN:" + done;
    if (!failed.empty()) word += (word.empty() ? "" : "; ") + std::string("NOT WRITTEN:") + failed;
    return word;
}

void help(EditorState& st, screen::DesignCanvas& cv) {
    capture_design(st, cv);
    screenfiles::show_screen_file(screenfiles::own_screen("tablhlp", ".scr").base);
    screen::wait_any_key();
}

}  // namespace

// st.last_write is only read here, so falling back to the image alone does not become the
// remembered choice.
void quick_write(EditorState& st, const screen::Canvas& cv) {
    static const std::vector<screenfiles::WriteChoice> kImageAlone = {{screenfiles::WriteOutput::vrm, {}}};
    const std::vector<screenfiles::WriteChoice>& outputs = st.last_write.empty() ? kImageAlone : st.last_write;
    const screenfiles::WrittenFiles written =
        screenfiles::write_again(cv, st.design_name, st.region, st.border, outputs, st.fields);
    took_in(st, cv, written);
    screen::show_message_line(written_word(st.design_name, outputs, written));
    st.row25 = Row25::word;
}

int graphics_menu(EditorState& st) {
    static constexpr std::array<std::int16_t, 10> kModes = {
        graph::kSingle,      graph::kDouble,     graph::kBold,   graph::kSolid,   graph::kShadeLight,
        graph::kShadeMedium, graph::kShadeHeavy, graph::kArrows, graph::kPointer, graph::kOff,
    };
    const int choice = screenfiles::menu_select("GRAFMENU", 2, 10, 2, 28);
    if (choice < 1 || choice > 10) return choice;
    const std::int16_t mode = kModes[static_cast<std::size_t>(choice - 1)];
    // Must come before graph_mode is overwritten. leave_glyph compares the two modes to lay a
    // mixed corner: with DOUBLE after SINGLE, a line that came down and leaves to the right gets
    // 0xD4, single upright and double across. Choosing the same mode again makes them equal, and
    // corners are plain.
    if (mode == graph::kSingle || mode == graph::kDouble) st.previous_graph_mode = st.graph_mode;
    // Without a direction, a line drawn later starts afresh instead of turning from the end of the
    // last one.
    if (mode == graph::kOff) st.direction = dir::kNone;
    st.graph_mode = mode;
    return choice;
}

int shell_command() {
    // Row 25 is blanked cell by cell so that no old status text stands behind the typed command.
    for (std::int16_t c = 1; c <= pc::kCols; ++c)
        screen::screen_put_cell(screen::kStatusRow, c, ' ', screen::kDefaultAttribute);
    screen::screen_put_cell(screen::kStatusRow, 1, '>', screen::kDefaultAttribute);
    screen::ansi_goto(screen::kStatusRow, 2);
    const pc::LineInput line = pc::read_line(pc::machine(), kShellLineMax);
    screen::ansi_clear();
    screen::ansi_goto(1, 1);
    // Ctrl-C breaks the line off: nothing runs, and the design is never given up for it.
    if (!line.interrupted && line.text.size() < kShellLineLimit) pc::run_through_comspec(pc::machine(), line.text);
    screen::console_print("\nHIT ANY KEY TO CONTINUE");
    screen::wait_any_key();
    return 0;
}

void border_cycle(EditorState& st) {
    screen::show_message_line("ENTER SELECTS, ANY OTHER KEY CHANGES BORDER");
    do {
        // Colour 15 steps on to 0. As the step comes before the first key is read, getting back to
        // the starting colour takes 15 other keys and then Enter.
        st.border = static_cast<std::uint8_t>((st.border + 1) % 16);
        screen::set_border_colour(st.border);
    } while (screen::read_key() != pc::ordinary_key(pc::key::kEnter));
}

std::optional<MenuChoice> main_menu() {
    // Esc and a right click leave it as its return line does.
    const int choice = screenfiles::menu_select("MENU", 2, 14, 2, 30, screenfiles::MenuEsc::leaves);
    // Tested before the range, which would otherwise turn -1 into nullopt.
    if (choice == -1) return MenuChoice::back;
    // The bounds rely on quit being the first choice and field the last; a choice added after
    // field needs the upper bound moved, or it is refused.
    if (choice < static_cast<int>(MenuChoice::quit) || choice > static_cast<int>(MenuChoice::field)) return std::nullopt;
    return static_cast<MenuChoice>(choice);
}

AfterCommand run_command(MenuChoice choice, EditorState& st, screen::DesignCanvas& cv) {
    switch (choice) {
    case MenuChoice::quit: quit(st, cv); break;
    case MenuChoice::palette: palette(st, cv); break;
    case MenuChoice::block: block(st, cv); break;
    case MenuChoice::colour: st.colour_on = st.colour_on == 1 ? 0 : 1; break;
    case MenuChoice::region: region_command(st, cv); break;
    // Only sets the flag; nothing is loaded at this point.
    case MenuChoice::read: st.reload = 1; break;
    case MenuChoice::write: write_command(st, cv); break;
    case MenuChoice::help: help(st, cv); break;
    // The returned choice is dropped, so leaving GRAFMENU without choosing also ends in a new
    // status line.
    case MenuChoice::graphics: graphics_menu(st); return AfterCommand::status_line;
    case MenuChoice::dbase: cv.write_whole([&](screen::Canvas& planes) { dbase::generate_format_file(planes, st.design_name); }); break;
    case MenuChoice::dos_command: shell_command(); break;
    case MenuChoice::border: border_cycle(st); break;
    case MenuChoice::back: break;
    case MenuChoice::field:
        if (!field_properties(st, cv)) return AfterCommand::none;
        break;
    }
    return AfterCommand::redraw_pass;
}

}  // namespace painter
