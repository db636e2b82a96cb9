// Runs the painter, or single editor keys, on the scripted host in a fresh folder.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/temp_folder.h"
#include "host/scripted_host.h"
#include "painter/editor_state.h"
#include "pc/machine.h"
#include "pc/run.h"
#include "screen/design_canvas.h"

namespace painter_test {

// One menu screen made for a test: its choices' key letters down column 2 of the image.
std::string menu_image(std::string_view letters, int first_col = 50, int first_row = 2, std::uint8_t attr = 0x1F);

// Writes every menu screen the painter opens, with distinct key letters, into the
// current folder. BLOCK has those of the real one, "CTEFLUP".
void write_test_menus(const testsupport::TempFolder& folder);

// Queues a script of words, for the test menus: > < ^ v (arrows), home, pgdn, enter, tab,
// esc, undo (Alt-U), undo-bs (Alt-Backspace), redo (Alt-Y), alt-b, alt-v, alt-f, ins,
// del, end, k:X (type the character X), t:TEXT (type the text, which holds no blank),
// g:X (graphics menu letter X), at:R,C (Home, then Down and Right while drawing is OFF),
// x:HH (type byte HH), colour (toggle colour on), pal:N (palette: N times Right, then
// Enter); the mouse on cell R,C: press:R,C drag:R,C release:R,C click:R,C (the left
// button), right:R,C and middle:R,C (a click of those buttons).
void play(host::ScriptedHost& h, const std::string& script);

class PainterTest {
public:
    PainterTest();

    testsupport::TempFolder folder;
    host::ScriptedHost host;
    pc::Machine machine{host};

    // The whole program with these words; it runs until the keys run out or it ends.
    pc::Outcome run(std::vector<std::string> words = {"DEMO"});

    // Editor keys straight into the key loop, with a state and Canvas of the test's.
    painter::EditorState st;
    screen::DesignCanvas canvas;
    std::string& name = st.design_name;  // DEMO unless a test names it otherwise
    void start_editing();  // the blank screen and a redraw pass, as after the title
    void keys();           // handles every key and mouse event queued in host
    // Puts text into the Canvas and on the screen, as if it had been typed in attr.
    void paint(int row, int col, std::string_view text, std::uint8_t attr);

    pc::Cell cell(int row, int col) const { return machine.video().cell(row, col); }
    std::string row_text(int row, int from = 1, int to = 80) const;
    int cursor_row() const { return machine.video().cursor_row; }
    int cursor_col() const { return machine.video().cursor_col; }
};

}  // namespace painter_test
