// vrmimport's reader: any bytes read with any options are a picture, or are refused as
// no text exactly when they hold a NUL in their first 4 KB outside SAUCE (a record cut
// short included). A window further down or right shows the same cells as the first
// one where the two overlap; the SAUCE split leaves the picture a prefix of the file.
// Input: the file, then the options (encoding, iCE, first row, first column: a byte
// each), and a width (two bytes, low first) that, when not 0, puts a SAUCE record of
// that width after the file, so that any width is one mutation away.
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/support/fuzz_host.h"
#include "fuzz/support/fuzz_input.h"
#include "import/picture.h"
#include "screenfiles/sauce.h"

namespace {

importer::ReadOptions options_of(std::string_view part) {
    const auto at = [&](std::size_t i) { return i < part.size() ? static_cast<std::uint8_t>(part[i]) : 0; };
    importer::ReadOptions o;
    o.encoding = static_cast<importer::Encoding>(at(0) % 3);
    o.ice = (at(1) & 1) != 0;
    o.first_row = 1 + at(2) % 40;
    o.first_col = 1 + at(3) % 100;
    return o;
}

}  // namespace

// The file, with a record of the width that the options ask for.
std::string file_of(std::string_view file, std::string_view options) {
    const auto at = [&](std::size_t i) { return i < options.size() ? static_cast<std::uint8_t>(options[i]) : 0; };
    const auto width = static_cast<std::uint16_t>(at(4) | at(5) << 8);
    if (width == 0) return std::string(file);
    screenfiles::Sauce s;
    s.tinfo[0] = width;
    return std::string(file) + screenfiles::encode_sauce(s);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto parts = fuzz::split_parts(fuzz::as_text(data, size), 2);
    const std::string whole = file_of(parts[0], parts[1]);
    const std::string_view file = whole;
    const importer::ReadOptions o = options_of(parts[1]);

    const screenfiles::SauceSplit split = screenfiles::split_sauce(file);
    fuzz::check(file.substr(0, split.picture.size()) == split.picture, "the picture is not the file's beginning");
    if (split.sauce)
        fuzz::check(file.size() - split.picture.size() >= screenfiles::kSauceBytes &&
                        file.substr(file.size() - screenfiles::kSauceBytes, 5) == "SAUCE",
                    "a record that is not at the end");
    if (split.cut_record > 0)
        fuzz::check(!split.sauce && split.cut_record < screenfiles::kSauceBytes &&
                        file.size() - split.picture.size() >= split.cut_record &&
                        file.substr(file.size() - split.cut_record, 7) == "SAUCE00",
                    "a cut record that is not at the end");
    const bool text = split.picture.substr(0, importer::kTextProbeBytes).find('\0') == std::string_view::npos;

    importer::Picture p;
    try {
        p = importer::read_picture(file, o);
    } catch (const importer::ImportError&) {
        fuzz::check(!text, "text refused");
        return 0;
    }
    fuzz::check(text, "a NUL in the first 4 KB read as text");
    fuzz::check(p.rows >= 0 && p.drawn_cols >= 0 && p.drawn_cols <= p.width, "extents off the picture");

    importer::ReadOptions first = o;
    first.first_row = first.first_col = 1;
    const importer::Picture q = importer::read_picture(file, first);
    fuzz::check(q.rows == p.rows && q.width == p.width && q.drawn_cols == p.drawn_cols,
                "the window changed the picture");
    for (int r = 1; r + o.first_row - 1 <= importer::kWindowRows; ++r)
        for (int c = 1; c + o.first_col - 1 <= importer::kWindowCols; ++c)
            fuzz::check(p.at(r, c) == q.at(r + o.first_row - 1, c + o.first_col - 1), "two windows disagree");
    return 0;
}
