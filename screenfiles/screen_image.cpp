/*
 * Turns screen image files into cells and back, without trusting that header and data agree.
 * Reading keeps the header as it stands and counts the cell bytes that came; the fault check and
 * the cell walk each compare that count with the rectangle themselves, so a damaged file can still
 * be drawn in part. Encoding writes the same layout, with one size function shared by both forms.
 */
#include "screenfiles/screen_image.h"

#include <algorithm>

#include "pc/dosfile.h"

namespace screenfiles {

bool ScreenImage::on_screen() const {
    return first_col >= 1 && first_col <= last_col && last_col <= pc::kCols && first_row >= 1 &&
           first_row <= last_row && last_row <= pc::kRows;
}

std::optional<std::string> image_fault(const ScreenImage& image) {
    if (!image.on_screen()) return "RECTANGLE OFF THE SCREEN";
    // Relies on the test above: a reversed rectangle would turn into a huge unsigned number.
    // Columns 1 to 80 and rows 1 to 24 make 1920 cells, so 3840 bytes are expected.
    const std::size_t cells = static_cast<std::size_t>(image.last_col - image.first_col + 1) *
                              static_cast<std::size_t>(image.last_row - image.first_row + 1);
    if (image.cell_bytes < 2 * cells)
        return std::to_string(image.cell_bytes / 2) + " OF " + std::to_string(cells) + " CELLS";
    if (image.cell_bytes > 2 * cells) return "BYTES PAST ITS CELLS";
    return std::nullopt;
}

std::optional<ScreenImage> read_screen_image(std::string_view file_name, bool* opened) {
    auto file = pc::DosFile::open_read(file_name, pc::FileMode::binary);
    // Set before the header is read, so a file that is too short gives nullopt with opened true.
    if (opened != nullptr) *opened = file.has_value();
    if (!file) return std::nullopt;
    std::array<std::uint8_t, kImageHeaderBytes> header{};
    if (file->read(header) < header.size()) return std::nullopt;
    ScreenImage image;
    image.origin = header[0];
    image.first_col = header[1];
    image.last_col = header[2];
    image.first_row = header[3];
    image.last_row = header[4];
    image.border = header[5];
    image.cell_bytes = file->read(image.cells);
    return image;
}

void for_each_image_cell(const ScreenImage& image,
                         const std::function<void(int row, int col, std::uint8_t ch, std::uint8_t attr)>& draw) {
    std::size_t i = 0;
    for (int r = image.first_row; r <= image.last_row; ++r) {
        for (int c = image.first_col; c <= image.last_col; ++c) {
            // Both bytes of a cell must be there, so an odd last byte is never drawn.
            if (i + 2 > image.cell_bytes) return;
            if (pc::on_screen(r, c)) draw(r, c, image.cells[i], image.cells[i + 1]);
            // Advances for cells off the screen too; otherwise the later ones would take their
            // neighbours' bytes.
            i += 2;
        }
    }
}

std::size_t screen_image_bytes(const screen::Region& region) {
    // A reversed region counts as zero cells and gives a bare header of 6 bytes; the encoding
    // loops then do not run either.
    const auto cols = static_cast<std::size_t>(std::max(0, region.last_col - region.first_col + 1));
    const auto rows = static_cast<std::size_t>(std::max(0, region.last_row - region.first_row + 1));
    return kImageHeaderBytes + 2 * cols * rows;
}

std::size_t encode_screen_image(std::span<std::uint8_t> out, const screen::Plane& chars, const screen::Plane& attrs,
                                const screen::Region& region, std::uint8_t border, std::uint8_t origin) noexcept {
    const std::size_t n = screen_image_bytes(region);
    // Checked before the first write, so a short buffer is left untouched.
    if (out.size() < n) return 0;
    std::size_t i = 0;
    for (const int v : {int{origin}, int{region.first_col}, int{region.last_col}, int{region.first_row},
                        int{region.last_row}, int{border}})
        out[i++] = static_cast<std::uint8_t>(v);
    for (int r = region.first_row; r <= region.last_row; ++r) {
        for (int c = region.first_col; c <= region.last_col; ++c) {
            out[i++] = chars[screen::at(r, c)];
            out[i++] = attrs[screen::at(r, c)];
        }
    }
    return n;
}

std::string encode_screen_image(const screen::Canvas& canvas, const screen::Region& region, std::uint8_t border,
                                std::uint8_t origin) {
    std::string out(screen_image_bytes(region), '\0');
    encode_screen_image(std::span(reinterpret_cast<std::uint8_t*>(out.data()), out.size()), canvas.chars, canvas.attrs,
                        region, border, origin);
    return out;
}

}  // namespace screenfiles
