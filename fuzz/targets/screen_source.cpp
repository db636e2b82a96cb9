// The screen source compiler and the writers it feeds: any source text. A source that
// compiles gives files that read back as the design: the screen image cell for cell,
// the field list run for run, and the ANSI screen file, shown through the console,
// character for character.
// Input: the source text.
#include <cstdint>
#include <memory>
#include <string>

#include "formrun/field_list.h"
#include "fuzz/support/fuzz_host.h"
#include "fuzz/support/fuzz_input.h"
#include "fuzz/support/work_folder.h"
#include "pc/control_bytes.h"
#include "pc/dosfile.h"
#include "pc/machine.h"
#include "pc/run.h"
#include "screenfiles/dbase_program.h"
#include "screenfiles/field_list.h"
#include "screenfiles/screen_display.h"
#include "screenfiles/screen_image.h"
#include "screenfiles/screen_text.h"
#include "tools/screen_source.h"

namespace {

using screen::at;

// Goes through a real file: the encoded image is written to the work folder, read back, and its
// header and then its cells are compared with the canvas. The folder must be fresh before this
// runs.
void check_image(const tools::ScreenSource& s) {
    fuzz::write_file("S.vrm", screenfiles::encode_screen_image(s.canvas, s.rect, s.border));
    const auto image = screenfiles::read_screen_image("S.vrm");
    // Comes first because the comparisons below dereference image and hand its bounds to the cell
    // walk.
    fuzz::check(image.has_value() && image->on_screen(), "the image of a sound source does not read back");
    fuzz::check(image->first_col == s.rect.first_col && image->last_col == s.rect.last_col &&
                    image->first_row == s.rect.first_row && image->last_row == s.rect.last_row &&
                    image->border == s.border,
                "the image header is not the source's");
    // Counted because comparing alone proves nothing about cells the walk never visits. For
    // columns 1 to 80 and rows 1 to 25 the count has to reach 80 * 25 = 2000.
    int cells = 0;
    screenfiles::for_each_image_cell(*image, [&](int r, int c, std::uint8_t ch, std::uint8_t attr) {
        fuzz::check(s.canvas.chars[at(r, c)] == ch && s.canvas.attrs[at(r, c)] == attr, "an image cell differs");
        ++cells;
    });
    fuzz::check(cells == (s.rect.last_col - s.rect.first_col + 1) * (s.rect.last_row - s.rect.first_row + 1),
                "the image lost cells");
}

void check_field_list(const tools::ScreenSource& s) {
    std::string list = screenfiles::encode_field_list(s.canvas);
    // Takes one line at a time off the front of the list, LF included. Text behind the last LF
    // would not be looked at.
    for (std::size_t nl; (nl = list.find('\n')) != std::string::npos; list.erase(0, nl + 1)) {
        const formrun::FieldDef f = formrun::parse_field_line(list.substr(0, nl));
        const std::size_t cells = formrun::field_cells(f);
        fuzz::check(cells == static_cast<std::size_t>(f.length), "a field of the list is not on the design");
        for (int k = 0; k < f.length; ++k)
            fuzz::check(s.canvas.chars[at(f.row, f.column + k)] == '@', "a field covers a cell that is no '@'");
        // The column test comes first so that a field ending at the right edge reads no cell
        // beyond it. With 80 columns, a field at 71 of length 10 gives 81 and passes without
        // looking further; one of length 9 must have something other than '@' in column 80.
        fuzz::check(f.column + f.length > pc::kCols || s.canvas.chars[at(f.row, f.column + f.length)] != '@',
                    "a field stops before its run of '@' ends");
        // Only the first cell counts: a run whose colour changes further on still passes.
        fuzz::check(f.attribute == s.canvas.attrs[at(f.row, f.column)], "a field's colour is not its first cell's");
    }
}

// Plays the encoded text on a machine of its own and compares video memory with the canvas,
// characters only. Designs the console cannot show whole return early and count as passed.
void check_screen_file(const tools::ScreenSource& s) {
    // Only what the console shows whole: rows above the status row, no acting bytes,
    // and lines within the readers' line buffer.
    if (s.rect.last_row > screen::kDesignRows) return;
    for (int r = s.rect.first_row; r <= s.rect.last_row; ++r)
        for (int c = s.rect.first_col; c <= s.rect.last_col; ++c)
            if (pc::acts_in_console_stream(s.canvas.chars[at(r, c)])) return;
    const std::string text = screenfiles::encode_screen_text(s.canvas, s.rect, screenfiles::TextMode::ansi, s.scr_clear);
    // The length includes the LF. With a buffer of 256, 254 characters and their LF make 255 and
    // pass, while 255 characters make 256 and end the check.
    for (std::size_t from = 0, nl; (nl = text.find('\n', from)) != std::string::npos; from = nl + 1)
        if (nl - from + 1 > pc::kLineBuffer - 1) return;
    {
        auto file = pc::DosFile::create("S.scr", pc::FileMode::text);
        fuzz::check(file.has_value(), "the screen file cannot be made");
        file->write(text);
        // Closed before the machine runs, since the program below opens the file by its name.
        fuzz::check(file->close(), "the screen file cannot be written");
    }
    // Declared before the machine that is built on it, so it is destroyed after it.
    fuzz::FuzzHost host;
    const auto machine = std::make_unique<pc::Machine>(host);
    pc::run_program(*machine, [] { screenfiles::show_screen_file("S"); });
    for (int r = s.rect.first_row; r <= s.rect.last_row; ++r)
        for (int c = s.rect.first_col; c <= s.rect.last_col; ++c)
            fuzz::check(machine->video().cell(r, c).ch == s.canvas.chars[at(r, c)],
                        "the screen file does not show the design's characters");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const tools::ParseResult parsed = tools::parse_screen_source(fuzz::as_text(data, size));
    if (!parsed.errors.empty()) return 0;
    const tools::ScreenSource& s = parsed.source;
    fuzz::fresh_work_folder();
    check_image(s);
    check_field_list(s);
    check_screen_file(s);
    // The results are dropped: these six combinations, and the dBASE program after them, are run
    // only to see that encoding any accepted design comes through.
    for (const bool clear : {false, true})
        for (const auto mode : {screenfiles::TextMode::ansi, screenfiles::TextMode::plain, screenfiles::TextMode::ascii})
            screenfiles::encode_screen_text(s.canvas, s.rect, mode, clear);
    screenfiles::encode_dbase_program(s.canvas, s.rect, s.border);
    return 0;
}
