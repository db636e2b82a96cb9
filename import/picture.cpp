#include "import/picture.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "pc/charset.h"
#include "pc/terminal_console.h"
#include "pc/text_buffer.h"

namespace importer {

namespace {

constexpr pc::Cell kBlank{0x20, 0x07};

// A cell that shows more than the black of an empty screen: a glyph, or a background.
bool drawn(const std::uint8_t* cell) {
    const bool blank_glyph = cell[0] == 0x20 || cell[0] == 0x00 || cell[0] == 0xFF;
    return !blank_glyph || (cell[1] & 0xF0) != 0;
}

// The last column drawn on in a row of cells (character, attribute, ...); 0 for none.
// A row is mostly one cell again and again, or ends in such a run, as a line feed or
// an erase left it: the whole row is compared at once, the run passed over four cells
// at a time.
int last_drawn(std::span<const std::uint8_t> row) {
    std::size_t c = row.size() / 2;
    if (c > 1 && std::memcmp(row.data(), row.data() + 2, row.size() - 2) == 0) return drawn(row.data()) ? static_cast<int>(c) : 0;
    if (c >= 4 && !drawn(&row[2 * (c - 1)])) {
        std::uint8_t four[8];
        for (std::size_t i = 0; i < 8; i += 2) std::memcpy(four + i, &row[2 * (c - 1)], 2);
        while (c >= 4 && std::memcmp(&row[2 * (c - 4)], four, 8) == 0) c -= 4;
    }
    for (; c > 0; --c)
        if (drawn(&row[2 * (c - 1)])) return static_cast<int>(c);
    return 0;
}

// Rows as they leave the screen, then the screen's: the window's cells and the extents.
class Collector {
public:
    Collector(Picture& picture, const ReadOptions& options) : p_(picture), o_(options) {
        p_.window.fill(kBlank);
    }

    void add(std::span<const std::uint8_t> row) {
        ++count_;
        const int last = last_drawn(row);
        p_.drawn_cols = std::max(p_.drawn_cols, last);
        if (last > 0) p_.rows = count_;
        const int r = count_ - o_.first_row + 1;
        if (r < 1 || r > kWindowRows) return;
        for (int c = 1; c <= kWindowCols; ++c) {
            const std::size_t col = static_cast<std::size_t>(o_.first_col + c - 1);
            if (col > row.size() / 2) break;
            const pc::Cell cell{row[2 * (col - 1)], row[2 * (col - 1) + 1]};
            p_.window[static_cast<std::size_t>((r - 1) * kWindowCols + c - 1)] = cell;
            if (cell.ch == '@') ++p_.at_signs;
        }
    }

    // Rows that scrolled off count even when blank: the picture went past them.
    void scrolled_off(std::span<const std::uint8_t> row) {
        add(row);
        p_.rows = count_;
    }

private:
    Picture& p_;
    const ReadOptions& o_;
    int count_ = 0;
};

}  // namespace

bool reads_as_utf8(std::string_view text) {
    bool wide = false;
    while (!text.empty()) {
        const std::size_t before = text.size();
        if (!pc::utf8_decode_front(text)) return false;
        wide = wide || before - text.size() > 1;
    }
    return wide;
}

Picture read_picture(std::string_view file, const ReadOptions& options) {
    const screenfiles::SauceSplit split = screenfiles::split_sauce(file);
    if (split.picture.substr(0, kTextProbeBytes).find('\0') != std::string_view::npos)
        throw ImportError("is not text: it holds NUL bytes");
    std::string_view text = split.picture.substr(0, split.picture.find('\x1a'));

    Picture p;
    p.sauce = split.sauce;
    p.utf8 = options.encoding == Encoding::utf8 || (options.encoding == Encoding::automatic && reads_as_utf8(text));
    p.ice = options.ice || (p.sauce && p.sauce->ice());
    if (split.cut_record > 0)
        p.warnings.push_back("the SAUCE record at the end is cut short (" + std::to_string(split.cut_record) + " of " +
                             std::to_string(screenfiles::kSauceBytes) + " bytes): left out of the picture and not used");
    if (p.sauce && p.sauce->width() > 0) p.width = std::min(p.sauce->width(), kMostColumns);
    if (p.sauce && p.sauce->width() > kMostColumns)
        p.warnings.push_back("SAUCE asks for " + std::to_string(p.sauce->width()) + " columns; the picture is read " +
                             std::to_string(kMostColumns) + " columns wide, the most vrmimport reads");

    Collector collect(p, options);
    pc::TextBuffer screen(p.width);
    pc::TerminalConsole console(screen, pc::TerminalReading{p.utf8, p.ice},
                                [&collect](std::span<const std::uint8_t> row) { collect.scrolled_off(row); });
    // As a text file is printed: every line feed goes out as CR LF.
    while (!text.empty()) {
        const std::size_t lf = text.find('\n');
        console.write(text.substr(0, lf));
        if (lf == std::string_view::npos) break;
        console.write("\r\n");
        text.remove_prefix(lf + 1);
    }
    console.finish();
    for (int r = 1; r <= pc::kRows; ++r) collect.add(screen.row(r));
    return p;
}

}  // namespace importer
