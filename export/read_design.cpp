/*
 * Loads a design with the painter's own loader on a machine that has no screen or keyboard, then
 * copies the cells out of its video memory. read_design tests the files before that, so a missing
 * or malformed design ends in an ExportError and never reaches load_design.
 */
#include "export/read_design.h"

#include <string>

#include "pc/dosfile.h"
#include "pc/machine.h"
#include "screenfiles/screen_display.h"
#include "screenfiles/screen_image.h"

namespace exporter {

namespace {

// A PC that nobody watches: loading a design shows nothing and reads no keys.
class Unwatched : public pc::HostPort {
public:
    void present(const pc::Machine&) override {}
    // No key can ever come, so the wait ends in an exception.
    void wait_for_keys(pc::Machine&, std::deque<std::uint8_t>&) override { throw pc::InputExhausted{}; }
    void bell() override {}
    int run_command(pc::Machine&, const std::string&, const std::string&) override { return -1; }
};

void check_image(const std::string& file, const std::optional<screenfiles::ScreenImage>& image) {
    if (!image) throw ExportError(file + " is shorter than its 6-byte header");
    const auto& im = *image;
    if (!im.on_screen())
        throw ExportError(file + ": its rectangle (columns " + std::to_string(im.first_col) + ".." +
                          std::to_string(im.last_col) + ", rows " + std::to_string(im.first_row) + ".." +
                          std::to_string(im.last_row) + ") does not lie on the 80 x 25 screen");
    // Two bytes a cell, both edges included: columns 1..80 and rows 1..24 need 2 * 80 * 24 = 3840
    // bytes.
    const std::size_t need = 2u * static_cast<std::size_t>(im.last_col - im.first_col + 1) *
                             static_cast<std::size_t>(im.last_row - im.first_row + 1);
    if (im.cell_bytes < need)
        throw ExportError(file + " holds " + std::to_string(im.cell_bytes) + " bytes of cells; its rectangle needs " +
                          std::to_string(need));
}

}  // namespace

ScreenCells read_design(std::string_view name) {
    const std::string vrm = std::string(name) + ".vrm";
    const std::string scr = std::string(name) + ".scr";
    bool opened = false;
    const auto image = screenfiles::read_screen_image(vrm, &opened);
    // A .vrm that opens settles the matter: when it is malformed that is an error, even with a
    // good .scr beside it. The .scr is opened here just to learn whether it can be read.
    if (opened) {
        check_image(vrm, image);
    } else if (!pc::DosFile::open_read(scr, pc::FileMode::text)) {
        throw ExportError("no design " + std::string(name) + ": " + pc::why_not_readable(vrm) + " and " + pc::why_not_readable(scr));
    }

    Unwatched host;
    pc::Machine machine(host);
    // load_design is handed no machine, yet its result is read from this one, so the scope has to
    // stand before the call.
    pc::MachineScope scope(machine);
    // The painter blanks the whole screen before it loads the design.
    for (int r = 1; r <= pc::kRows; ++r)
        for (int c = 1; c <= pc::kCols; ++c) machine.video().set_cell(r, c, pc::Cell{' ', 0x07});
    screen::Region region;
    std::uint8_t border = 7;
    screenfiles::load_design(name, region, border);

    ScreenCells cells;
    cells.rows = screen::kDesignRows;
    cells.border = border;
    for (int r = 1; r <= cells.rows; ++r)
        for (int c = 1; c <= kCols; ++c) cells.set(r, c, machine.video().cell(r, c));
    return cells;
}

}  // namespace exporter
