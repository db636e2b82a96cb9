// Damage: which rows a write changed, through every way into video memory.
#include "pc/text_damage.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "pc/console.h"
#include "pc/video.h"

namespace {

// The console keeps using the video memory beside it, so `video` must be declared first: members
// are built in the order of declaration.
struct Rig {
    pc::Video video;
    pc::Console console{video, [] {}};
};

std::set<int> rows_changed_since(const pc::Video& v, std::uint64_t seen) {
    std::set<int> rows;
    v.damage().rows_since(seen).each([&](int r) { rows.insert(r); });
    return rows;
}

// Counting starts at 1, as the margin row 0 is not part of the screen.
std::set<int> every_row() {
    std::set<int> rows;
    for (int r = 1; r <= pc::kRows; ++r) rows.insert(r);
    return rows;
}

struct Case {
    const char* name;
    std::function<void(Rig&)> before;  // sets the scene; its damage is not looked at
    std::function<void(Rig&)> write;
    std::set<int> rows;
};

// A row counts as damaged when a cell in it becomes different, not when it is merely written. A
// new screen holds blanks in 07h, so the word 0720h, attribute above character, changes nothing.
TEST(TextDamage, RowsChangedByEachWayOfWriting) {
    const auto nothing = [](Rig&) {};
    const auto word = [](std::uint16_t segment, int row, int col, std::uint16_t w) {
        // The values are captured by copy because the returned function runs long after the call
        // that made it.
        return [=](Rig& r) { r.video.memory.write_word(segment, static_cast<std::uint16_t>(pc::cell_offset(row, col)), w); };
    };
    // Console text starting at column 75 puts six letters in row 10 and wraps four into row 11.
    // When the screen scrolls, "text" moves from row 5 to row 4, so both rows differ while the
    // blank ones stay as they were. Erasing row 5 finds it blank already, which leaves only row 4.
    const Case cases[] = {
        {"a word that changes a cell", nothing, word(0xB800, 3, 5, 0x1E41), {3}},
        {"a word that leaves the cell as it was", nothing, word(0xB800, 3, 5, 0x0720), {}},
        {"the last cell", nothing, word(0xB800, 25, 80, 0x4F5A), {25}},
        {"the monochrome buffer's row", nothing, word(0xB000, 7, 1, 0x0741), {7}},
        {"a byte past the text", nothing,
         [](Rig& r) { r.video.memory.write_byte(0xB800, static_cast<std::uint16_t>(pc::kTextBytes + 2), 0x55); }, {}},
        {"a word of the BIOS data", nothing, [](Rig& r) { r.video.memory.write_word(0x0040, 0x0050, 0x1234); }, {}},
        {"the display adapter changes", nothing, [](Rig& r) { r.video.memory.set_equipment_word(0x0030); }, every_row()},
        {"the equipment word changes elsewhere", nothing, [](Rig& r) { r.video.memory.set_equipment_word(0x0021); }, {}},
        {"set_cell", nothing, [](Rig& r) { r.video.set_cell(12, 40, pc::Cell{'x', 0x0A}); }, {12}},
        {"set_cell with the cell as it is", nothing, [](Rig& r) { r.video.set_cell(12, 40, pc::Cell{}); }, {}},
        {"console text", nothing, [](Rig& r) { r.console.write("\x1b[10;75Habcdefghij"); }, {10, 11}},
        {"console text drawn again as it is", [](Rig& r) { r.console.write("\x1b[10;1Habc"); },
         [](Rig& r) { r.console.write("\x1b[10;1Habc"); }, {}},
        {"clearing a blank screen", nothing, [](Rig& r) { r.console.write("\x1b[2J"); }, {}},
        {"clearing in another colour", nothing, [](Rig& r) { r.console.write("\x1b[44m\x1b[2J"); }, every_row()},
        {"erasing to the end of a line", [](Rig& r) { r.console.write("\x1b[4;10Hxyz\x1b[6;1Hq"); },
         [](Rig& r) { r.console.write("\x1b[4;11H\x1b[K\x1b[5;1H\x1b[K"); }, {4}},
        {"scrolling moves only the rows that differ", [](Rig& r) { r.console.write("\x1b[5;1Htext"); },
         [](Rig& r) { r.console.write("\x1b[25;1H\n"); }, {4, 5}},
    };
    for (const Case& c : cases) {
        Rig rig;
        c.before(rig);
        // The clock is read after the scene is set, so only rows changed by `write` are counted.
        const std::uint64_t seen = rig.video.damage().clock;
        c.write(rig);
        EXPECT_EQ(rows_changed_since(rig.video, seen), c.rows) << c.name;
    }
}

// Asking for damage does not clear it: row 9 is still reported to the second reader after the
// first has seen it. Each reader passes the clock value it noted, and a change made before that
// moment, like row 2 for the second reader, is left out.
TEST(TextDamage, EachReaderKeepsItsOwnMoment) {
    pc::Video v;
    const std::uint64_t first = v.damage().clock;
    v.set_cell(2, 1, pc::Cell{'a', 0x07});
    const std::uint64_t second = v.damage().clock;
    v.set_cell(9, 1, pc::Cell{'b', 0x07});
    EXPECT_EQ(rows_changed_since(v, first), (std::set<int>{2, 9}));
    EXPECT_EQ(rows_changed_since(v, second), (std::set<int>{9}));
    EXPECT_EQ(rows_changed_since(v, v.damage().clock), (std::set<int>{}));
}

}  // namespace
