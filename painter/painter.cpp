/*
 * Clears the screen, takes the design name from the first word and runs the editor loop on a fresh
 * state and canvas; exit_painter is the user's way out, which drops the rescue copy before it
 * restores the screen and exits.
 */
#include "painter/painter.h"

#include "painter/editor_loop.h"
#include "painter/rescue.h"
#include "pc/program_exit.h"
#include "screen/colours.h"
#include "screen/screen_ops.h"
#include "screenfiles/design_name.h"

namespace painter {

void run_painter(const std::vector<std::string>& words) {
    screen::console_print(screen::colour_spec_to_ansi("low white black", screen::AnsiStyle::combined));
    screen::ansi_clear();
    if (words.empty()) pc::fatal(kMissingName);
    // SAMPLE.vrm, as a shell completes it, names the design SAMPLE.
    std::string design_name = screenfiles::design_name(words[0]);
    if (design_name.size() > kMaxDesignName)
        pc::fatal("\nSCREEN NAME LONGER THAN " + std::to_string(kMaxDesignName) + " CHARACTERS ");
    // Both name checks come first, so a refused name ends the program before a rescue copy is
    // armed.
    start_rescue(design_name);
    screen::cursor_visible(1);
    EditorState st;
    st.design_name = design_name;
    screen::DesignCanvas canvas;
    screen::ansi_goto(st.cursor_row, st.cursor_col);
    editor_loop(st, canvas);
}

void exit_painter() {
    end_rescue();
    screen::console_print(screen::colour_spec_to_ansi("low yellow black", screen::AnsiStyle::combined));
    screen::cursor_visible(1);
    screen::ansi_clear();
    pc::exit_program(0);
}

}  // namespace painter
