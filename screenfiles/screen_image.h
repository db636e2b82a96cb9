// The screen image file (.vrm): six header bytes (origin, first column, last column,
// first row, last row, border colour), then character and Attribute of every cell of
// the rectangle, row by row. Readers take at most 4096 bytes of cells.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "screen/canvas.h"

namespace screenfiles {

inline constexpr std::size_t kImageHeaderBytes = 6;
inline constexpr std::size_t kMaxImageCellBytes = 4096;

struct ScreenImage {
    std::uint8_t origin = 0;
    std::uint8_t first_col = 1;
    std::uint8_t last_col = pc::kCols;
    std::uint8_t first_row = 1;
    std::uint8_t last_row = screen::kDesignRows;
    std::uint8_t border = 7;
    std::array<std::uint8_t, kMaxImageCellBytes> cells{};
    std::size_t cell_bytes = 0;  // how many of cells the file held

    // The header describes a rectangle that lies on the screen.
    bool on_screen() const;
};

// What is wrong with an image that no writer makes: "RECTANGLE OFF THE SCREEN", "n OF
// m CELLS" for one cut short, or "BYTES PAST ITS CELLS"; nullopt for a sound one.
std::optional<std::string> image_fault(const ScreenImage& image);

// Reads the file in binary. nullopt when it does not open or holds less than a header;
// opened tells the two apart.
std::optional<ScreenImage> read_screen_image(std::string_view file_name, bool* opened = nullptr);

// Calls draw(row, col, ch, attr) for every cell that the file holds and that lies on
// the screen, in file order. A header that reaches past the screen, or cells fewer
// than the rectangle needs, never lead outside video memory or the data.
void for_each_image_cell(const ScreenImage& image,
                         const std::function<void(int row, int col, std::uint8_t ch, std::uint8_t attr)>& draw);

// The bytes of a .vrm holding the cells of the region from the planes.
std::string encode_screen_image(const screen::Canvas& canvas, const screen::Region& region, std::uint8_t border,
                                std::uint8_t origin = 0);

// The same bytes into out, without taking memory (a signal handler writes them so);
// gives their number, or 0 when out is too short. The region lies on the screen.
std::size_t encode_screen_image(std::span<std::uint8_t> out, const screen::Plane& chars, const screen::Plane& attrs,
                                const screen::Region& region, std::uint8_t border, std::uint8_t origin = 0) noexcept;

// The size of that image.
std::size_t screen_image_bytes(const screen::Region& region);

}  // namespace screenfiles
