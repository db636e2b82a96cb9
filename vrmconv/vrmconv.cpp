#include "vrmconv/vrmconv.h"

#include <array>
#include <cstdint>

#include "pc/dosfile.h"
#include "pc/program_exit.h"

namespace vrmconv {

namespace {

// Origin 1 (the converter), columns 1..80, rows 1..24, border colour 7.
constexpr std::array<std::uint8_t, 6> kHeader = {0x01, 0x01, 0x50, 0x01, 0x18, 0x07};
constexpr std::size_t kCopyMax = 4096;

}  // namespace

void vrmconv(const std::vector<std::string>& words) {
    // A DOS command line never holds an empty word; an empty argument is no name.
    if (words.empty() || words.front().empty()) pc::fatal(kNoFileSpecified);
    const std::string new_name = words.front() + ".NEW";
    const std::string old_name = words.front() + ".VRM";

    // Created first, so that it exists even when the old image cannot be read.
    auto out = pc::DosFile::create(new_name, pc::FileMode::binary);
    if (!out) pc::fatal("\nERROR CREATING <" + new_name + "> ");
    auto in = pc::DosFile::open_read(old_name, pc::FileMode::binary);
    if (!in) pc::fatal_reading(old_name);

    out->write(kHeader);
    std::array<std::uint8_t, kCopyMax> cells{};
    const std::size_t n = in->read(cells);
    out->write(std::span<const std::uint8_t>(cells.data(), n));

    in->close();
    // A full disk must not pass for a finished conversion; close() also reports the
    // failed writes before it.
    if (!out->close()) pc::fatal("\nERROR WRITING <" + new_name + "> ");
}

}  // namespace vrmconv
