// The screen image reader and the design loader: any .vrm, whatever its header says,
// draws only cells on the screen, from the bytes the file holds, and gives the painter
// a working region on the design's 24 rows. What a sound image holds is what the
// writer makes of those cells again.
// Input: the .vrm.
#include <cstdint>
#include <memory>
#include <string>

#include "fuzz/support/fuzz_host.h"
#include "fuzz/support/fuzz_input.h"
#include "fuzz/support/work_folder.h"
#include "pc/machine.h"
#include "pc/run.h"
#include "screen/canvas.h"
#include "screenfiles/screen_display.h"
#include "screenfiles/screen_image.h"

namespace {

void check_cells(const screenfiles::ScreenImage& image, std::string_view file) {
    std::size_t drawn = 0;
    screen::Canvas canvas;
    screenfiles::for_each_image_cell(image, [&](int r, int c, std::uint8_t ch, std::uint8_t attr) {
        fuzz::check(pc::on_screen(r, c), "a cell off the screen was drawn");
        canvas.chars[screen::at(r, c)] = ch;
        canvas.attrs[screen::at(r, c)] = attr;
        ++drawn;
    });
    fuzz::check(drawn * 2 <= image.cell_bytes, "more cells drawn than the file holds");
    if (!image.on_screen()) return;
    const screen::Region rect{image.first_col, image.last_col, image.first_row, image.last_row};
    const std::size_t cells = static_cast<std::size_t>(rect.last_col - rect.first_col + 1) *
                              static_cast<std::size_t>(rect.last_row - rect.first_row + 1);
    if (cells * 2 > image.cell_bytes) return;
    fuzz::check(drawn == cells, "a whole image did not draw its every cell");
    const std::string again = screenfiles::encode_screen_image(canvas, rect, image.border, image.origin);
    fuzz::check(file.substr(0, again.size()) == again, "the writer does not give the image back");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view file = fuzz::as_text(data, size);
    fuzz::fresh_work_folder();
    fuzz::write_file("DESIGN.vrm", file);

    bool opened = false;
    const auto image = screenfiles::read_screen_image("DESIGN.vrm", &opened);
    fuzz::check(opened, "the image did not open");
    fuzz::check(image.has_value() == (size >= screenfiles::kImageHeaderBytes), "a header was misread");
    if (image) check_cells(*image, file);

    fuzz::FuzzHost host;
    const auto machine = std::make_unique<pc::Machine>(host);
    screen::Region region;
    std::uint8_t border = 0;
    const pc::Outcome out = pc::run_program(*machine, [&] { screenfiles::load_design("DESIGN", region, border); });
    fuzz::check(out.status == 0, "loading a design failed");
    fuzz::check(1 <= region.first_col && region.first_col <= region.last_col && region.last_col <= pc::kCols,
                "the region's columns are off the screen");
    fuzz::check(1 <= region.first_row && region.first_row <= region.last_row && region.last_row <= screen::kDesignRows,
                "the region's rows are off the design");
    return 0;
}
