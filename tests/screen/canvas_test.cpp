// Whole screens between video memory and a pair of planes, a row of cells at a time.
#include "screen/canvas.h"

#include <gtest/gtest.h>

#include <set>

#include "host/scripted_host.h"
#include "pc/machine.h"

namespace {

// Members are built in the order written and destroyed in reverse: the machine needs the host, and
// the scope needs the machine. The screen calls take no machine argument, so they reach m only
// through the scope.
class CanvasRows : public ::testing::Test {
protected:
    host::ScriptedHost host;
    pc::Machine m{host};
    pc::MachineScope scope{m};

    // A screen on which no two neighbouring cells agree in character or attribute.
    void fill_pattern() {
        // Rows and columns count from 1 here, as set_cell and the planes do.
        for (int r = 1; r <= pc::kRows; ++r)
            for (int c = 1; c <= pc::kCols; ++c)
                m.video().set_cell(r, c, cell_at(r, c));
    }
    static pc::Cell cell_at(int r, int c) {
        // Both bytes wrap at 256, so row 4, column 1 has character 321 - 256 = 65 and attribute
        // 255 - 159 = 96. One column on, the character moves by 1 and the attribute by 11; one row
        // on, by 80 and 37.
        return {static_cast<std::uint8_t>(r * 80 + c), static_cast<std::uint8_t>(255 - (r * 37 + c * 11) % 256)};
    }
    std::set<int> rows_changed_since(std::uint64_t seen) const {
        std::set<int> rows;
        m.video().damage().rows_since(seen).each([&](int r) { rows.insert(r); });
        return rows;
    }
};

TEST_F(CanvasRows, CaptureTakesEveryCellOfTheAdapterOnDisplayAndLeavesTheMargins) {
    // The equipment word must be set before the pattern is written, so that the pattern lands on
    // the adapter that capture then reads.
    for (const std::uint16_t equipment : {std::uint16_t{0x0020}, std::uint16_t{0x0030}}) {
        m.video().memory.set_equipment_word(equipment);
        fill_pattern();
        screen::Canvas cv;
        // Two different fillers, so a margin entry that capture overwrote, or took from the wrong
        // plane, shows up in the comparison.
        cv.chars.fill(0xEE);
        cv.attrs.fill(0xDD);
        screen::capture_screen(cv.chars, cv.attrs);
        for (int r = 0; r < screen::kPlaneRows; ++r)
            for (int c = 0; c < screen::kPlaneCols; ++c) {
                const bool cell = pc::on_screen(r, c);
                const pc::Cell want = cell ? cell_at(r, c) : pc::Cell{0xEE, 0xDD};
                ASSERT_EQ(cv.chars[screen::at(r, c)], want.ch) << std::hex << equipment << " " << r << "," << c;
                ASSERT_EQ(cv.attrs[screen::at(r, c)], want.attr) << std::hex << equipment << " " << r << "," << c;
            }
    }
}

TEST_F(CanvasRows, RedrawShowsThePlanesAndChangesOnlyTheRowsThatDiffer) {
    fill_pattern();
    screen::Canvas cv;
    screen::capture_screen(cv.chars, cv.attrs);
    cv.chars[screen::at(7, 80)] = '!';
    cv.attrs[screen::at(19, 1)] = 0x4E;
    // The clock is read after the pattern is drawn and before the redraw, so the pattern's own
    // writes are not counted.
    const std::uint64_t seen = m.video().damage().clock;
    screen::redraw_canvas(cv.chars, cv.attrs);
    EXPECT_EQ(rows_changed_since(seen), (std::set<int>{7, 19}));
    EXPECT_EQ(m.video().cell(7, 80), (pc::Cell{'!', cell_at(7, 80).attr}));
    EXPECT_EQ(m.video().cell(19, 1), (pc::Cell{cell_at(19, 1).ch, 0x4E}));
    EXPECT_EQ(m.video().cell(7, 79), cell_at(7, 79));

    const std::uint64_t again = m.video().damage().clock;
    screen::redraw_canvas(cv.chars, cv.attrs);
    EXPECT_EQ(rows_changed_since(again), (std::set<int>{})) << "a redraw of what is shown changes nothing";
}

TEST_F(CanvasRows, APlaneRowPutsOnlyItsColumns) {
    fill_pattern();
    screen::Canvas cv;
    cv.chars.fill('d');
    cv.attrs.fill(0x71);
    screen::put_plane_row(4, 10, 12, cv.chars, cv.attrs);
    // A single attribute may stand in for the attribute plane; it then applies to the whole span,
    // here column 80 alone.
    screen::put_plane_row(5, 80, 80, cv.chars, 0x7F);
    screen::put_plane_row(6, 3, 2, cv.chars, 0x7F);  // no columns
    for (int c = 1; c <= pc::kCols; ++c) {
        EXPECT_EQ(m.video().cell(4, c), (c >= 10 && c <= 12 ? pc::Cell{'d', 0x71} : cell_at(4, c))) << c;
        EXPECT_EQ(m.video().cell(5, c), (c == 80 ? pc::Cell{'d', 0x7F} : cell_at(5, c))) << c;
        EXPECT_EQ(m.video().cell(6, c), cell_at(6, c)) << c;
    }
}

}  // namespace
