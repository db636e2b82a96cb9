// What the export tests share: designs built cell by cell, the VGA palette written out
// as the reference, PNG decoding and running the built vrmexport.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/program_run.h"
#include "export/screen_cells.h"
#include "pc/palette.h"

namespace export_test {

// The VGA text palette, PC colour order, written out here as the reference the outputs
// are held to, apart from the table the programs use.
using Rgb = pc::Rgb;
extern const std::array<Rgb, 16> kVga;

std::string describe(Rgb c);

// A screen of blanks in 07h, with text (code page 437 bytes) put into it.
exporter::ScreenCells blank_screen();
void put(exporter::ScreenCells& s, int row, int col, std::string_view cp437, std::uint8_t attr);

// The .vrm bytes of a whole design (80 x 24) with its border colour.
std::string vrm_of(const exporter::ScreenCells& s, std::uint8_t border = 7);

struct Decoded {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;
    Rgb at(int x, int y) const {
        const std::size_t i = 3 * (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x));
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
};

// Through libpng; nullopt when the bytes are no PNG.
std::optional<Decoded> decode_png(std::string_view bytes);

using Outcome = testsupport::ProgramRun;

struct RunOptions {
    std::vector<std::string> env;  // NAME=VALUE added to (or replacing in) the environment
    std::vector<std::string> unset;  // names removed from it
    long file_size_limit = -1;  // bytes a file may grow to; -1 none
    bool unprivileged = false;  // as the user nobody when the tests run as root
};

// The program's path found on PATH, or empty.
std::string find_on_path(const std::string& program);

// The built vrmexport with these arguments, in the current folder.
Outcome vrmexport(const std::vector<std::string>& args, const RunOptions& options = {});

}  // namespace export_test
