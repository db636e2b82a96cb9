/*
 * Builds small menu screens and drives the painter in-process for the tests. A script is first
 * turned into key and mouse input on the scripted host; keys() then feeds that input to the editor
 * until none is left. paint() and row_text() set up and read cells directly, with no input
 * involved. The fixture's helpers share its machine, st and canvas, while run() instead starts the
 * whole program from its command words.
 */
#include "painter_harness.h"

#include <gtest/gtest.h>

#include <sstream>

#include "painter/editor_loop.h"
#include "painter/painter.h"
#include "screen/screen_ops.h"
#include "screenfiles/screen_image.h"

namespace painter_test {

// The image is 32 columns wide and one row taller than the number of letters. "KN" at column 1,
// row 1 fills rows 1 to 3: # at 1,1, K at 2,2 and N at 3,2. Nothing is clipped, so on 80 columns
// first_col can be at most 49.
std::string menu_image(std::string_view letters, int first_col, int first_row, std::uint8_t attr) {
    screen::Canvas cv;
    const int rows = static_cast<int>(letters.size()) + 1;
    const screen::Region rect{static_cast<std::int16_t>(first_col), static_cast<std::int16_t>(first_col + 31),
                              static_cast<std::int16_t>(first_row), static_cast<std::int16_t>(first_row + rows - 1)};
    for (int r = rect.first_row; r <= rect.last_row; ++r)
        for (int c = rect.first_col; c <= rect.last_col; ++c) {
            cv.chars[screen::at(r, c)] = ' ';
            cv.attrs[screen::at(r, c)] = attr;
        }
    cv.chars[screen::at(first_row, first_col)] = '#';  // a title row
    for (std::size_t i = 0; i < letters.size(); ++i)
        cv.chars[screen::at(first_row + 1 + static_cast<int>(i), first_col + 1)] = static_cast<std::uint8_t>(letters[i]);
    return screenfiles::encode_screen_image(cv, rect, 7);
}

// The letters are what tests press: G, C and P in MENU.vrm serve the g, colour and pal words of
// play(). Dropping one breaks the scripts that choose it.
void write_test_menus(const testsupport::TempFolder& folder) {
    folder.write("MENU.vrm", menu_image("QPBCRWIHGDXOEF"));
    folder.write("GRAFMENU.vrm", menu_image("SDBLMNHAPO"));
    folder.write("WRITE.vrm", menu_image("KN"));
    folder.write("WRITESCR.vrm", menu_image("SVPFLN"));
    folder.write("APPEND.vrm", menu_image("DAR"));
    folder.write("TXTMODE.vrm", menu_image("APS"));
    folder.write("BLANK.vrm", menu_image("CN"));
    folder.write("FLDTYPE.vrm", menu_image("SGP"));
    folder.write("PICTURE.vrm", menu_image("NP"));
    folder.write("BLOCK.vrm", menu_image("CTEFLUP"));
}

// Only queues input; nothing is handled until the painter reads it. Words are split at white
// space, so t: cannot type a space.
void play(host::ScriptedHost& h, const std::string& script) {
    namespace k = pc::key;
    std::istringstream in(script);
    for (std::string w; in >> w;) {
        // Only the first colon splits, so t:a:b types a:b.
        const auto colon = w.find(':');
        const std::string word = w.substr(0, colon);
        const std::string arg = colon == std::string::npos ? "" : w.substr(colon + 1);
        const auto row = [&] { return std::stoi(arg); };
        // stoi stops at the comma, so 5,2 gives row 5 and column 2. With no comma find() gives
        // npos, which plus 1 is 0: the column then equals the row.
        const auto col = [&] { return std::stoi(arg.substr(arg.find(',') + 1)); };
        if (w == ">") h.ext(k::kRight);
        else if (w == "<") h.ext(k::kLeft);
        else if (w == "^") h.ext(k::kUp);
        else if (w == "v") h.ext(k::kDown);
        else if (w == "home") h.ext(k::kHome);
        else if (w == "pgdn") h.ext(k::kPgDn);
        else if (w == "undo") h.ext(k::kAltU);
        else if (w == "undo-bs") h.ext(k::kAltBackspace);
        else if (w == "redo") h.ext(k::kAltY);
        else if (w == "enter") h.key(k::kEnter);
        else if (w == "esc") h.key(k::kEsc);
        else if (w == "alt-b") h.ext(k::kAltB);
        else if (w == "alt-v") h.ext(k::kAltV);
        else if (w == "alt-f") h.ext(k::kAltF);
        else if (w == "ins") h.ext(k::kIns);
        else if (w == "del") h.ext(k::kDel);
        else if (w == "end") h.ext(k::kEnd);
        else if (word == "t") h.type(arg);
        else if (word == "k") h.key(static_cast<std::uint8_t>(arg[0]));
        else if (w == "tab") h.key(k::kTab);
        else if (word == "g") h.key(k::kEsc).key('G').key(k::kEnter).key(static_cast<std::uint8_t>(arg[0])).key(k::kEnter);
        else if (word == "x") h.key(static_cast<std::uint8_t>(std::stoi(arg, nullptr, 16)));
        else if (w == "colour") h.key(k::kEsc).key('C').key(k::kEnter);
        else if (word == "at") {
            // Counts from 1,1, where Home puts the cursor: at:3,5 sends Home, two Downs and four
            // Rights.
            h.ext(k::kHome);
            for (int i = 1; i < row(); ++i) h.ext(k::kDown);
            for (int i = 1; i < col(); ++i) h.ext(k::kRight);
        } else if (word == "pal") {
            h.key(k::kEsc).key('P').key(k::kEnter);
            // pal:0 sends no Right and accepts the entry the palette opens on.
            for (int i = 0, n = std::stoi(arg); i < n; ++i) h.ext(k::kRight);
            h.key(k::kEnter);
        } else if (word == "press") h.press(row(), col());
        else if (word == "drag") h.drag(row(), col());
        else if (word == "release") h.release(row(), col());
        else if (word == "click") h.click(row(), col());
        else if (word == "right") h.click(row(), col(), pc::MouseButton::right);
        else if (word == "middle") h.click(row(), col(), pc::MouseButton::middle);
        else ADD_FAILURE() << "bad script word " << w;
    }
}

// The variable is removed for the whole process and not put back, so a setting in the developer's
// shell does not reach these tests.
PainterTest::PainterTest() {
    ::unsetenv("TEXTPAINTER_SCREENS");
    st.design_name = "DEMO";
}

pc::Outcome PainterTest::run(std::vector<std::string> words) {
    return pc::run_program(machine, [&] { painter::run_painter(words); });
}

void PainterTest::start_editing() {
    pc::MachineScope scope(machine);
    // Blanking comes before the redraw, which would otherwise be wiped. The canvas itself is not
    // cleared here.
    for (std::int16_t r = 1; r <= 25; ++r)
        for (std::int16_t c = 1; c <= 80; ++c) screen::screen_put_cell(r, c, ' ', 0x07);
    painter::redraw_pass(st, canvas);
}

void PainterTest::keys() {
    pc::MachineScope scope(machine);
    try {
        // Mouse state starts afresh with each call, so a press and its release belong in the same
        // batch of input.
        painter::EditorMouse mouse;
        // The loop has no exit of its own: InputExhausted ends it once the queue is empty, and
        // other exceptions pass on to the test.
        for (;;) painter::handle_input(st, canvas, mouse, screen::read_input_or_paste());
    } catch (const pc::InputExhausted&) {
    }
}

// Writes canvas and screen alike so that they agree without a redraw. Each byte takes one cell and
// nothing wraps: three bytes from column 78 end at column 80.
void PainterTest::paint(int row, int col, std::string_view text, std::uint8_t attr) {
    pc::MachineScope scope(machine);
    for (char ch : text) {
        const auto b = static_cast<std::uint8_t>(ch);
        canvas.set(row, col, {b, attr});
        screen::screen_put_cell(static_cast<std::int16_t>(row), static_cast<std::int16_t>(col), b, attr);
        ++col;
    }
}

// Both ends are included and trailing blanks are kept, so an expected string needs its padding.
std::string PainterTest::row_text(int row, int from, int to) const {
    std::string s;
    for (int c = from; c <= to; ++c) s += static_cast<char>(cell(row, c).ch);
    return s;
}

}  // namespace painter_test
