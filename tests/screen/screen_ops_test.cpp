/*
 * Drives the small screen operations against a scripted host and checks what they leave in the
 * machine. Cell writes are checked in video memory, cursor shape and border in the video state,
 * and console output both as the bytes sent and as their effect on the cursor. Keys are queued on
 * the host first and then read back, either byte by byte or whole. Reading past the end of the
 * queue throws, so a test cannot hang waiting for input.
 */
#include "screen/screen_ops.h"

#include <gtest/gtest.h>

#include "host/scripted_host.h"
#include "pc/machine.h"

namespace {

class ScreenOps : public ::testing::Test {
protected:
    host::ScriptedHost host;
    pc::Machine m{host};
    pc::MachineScope scope{m};
};

TEST_F(ScreenOps, CellWriteGoesToTheAdapterTheEquipmentWordNames) {
    struct Case {
        std::uint16_t equipment;
        std::uint16_t segment;
    };
    // Only the two bits of 0x0030 decide, and both must be set for segment 0xB000. 0xFFEF has
    // every other bit set but lacks 0x0010, so it selects 0xB800.
    for (const Case c : {Case{0x0030, 0xB000}, Case{0x0020, 0xB800}, Case{0x0010, 0xB800}, Case{0x0000, 0xB800},
                         Case{0xFFFF, 0xB000}, Case{0xFFEF, 0xB800}}) {
        // Memory is replaced before the equipment word is set, because the word is kept in that
        // memory. Fresh memory also makes sure that the zero expected in the other segment is not
        // disturbed by the case before.
        m.video().memory = pc::Memory{};
        m.video().memory.set_equipment_word(c.equipment);
        screen::screen_put_cell(1, 1, 'A', 0x07);
        // The character is the low byte of the word and the attribute the high one: 'A' is 0x41,
        // so with 0x07 the word reads 0x0741.
        EXPECT_EQ(m.video().memory.read_word(c.segment, 0), 0x0741) << std::hex << c.equipment;
        const std::uint16_t other = c.segment == 0xB000 ? 0xB800 : 0xB000;
        EXPECT_EQ(m.video().memory.read_word(other, 0), 0) << std::hex << c.equipment;
        EXPECT_EQ(screen::colour_adapter(), c.segment == 0xB800 ? 1 : 0);
    }
}

TEST_F(ScreenOps, LastCellAndItsReadAddress) {
    screen::screen_put_cell(25, 80, 'Z', 0x4F);
    // The offset is ((25 - 1) * 80 + (80 - 1)) * 2 = 3998.
    EXPECT_EQ(m.video().memory.read_word(0xB800, 3998), 0x4F5A);
    // The same byte reached from the other segment: 0xB0000 + 0x8F9E and 0xB8000 + 0x0F9E are both
    // 0xB8F9E.
    EXPECT_EQ(m.video().memory.read_word(0xB000, 0x8F9E), 0x4F5A);
    EXPECT_EQ(screen::screen_read_cell(25, 80), (pc::Cell{'Z', 0x4F}));
    // Only the low bytes of character and attribute count.
    screen::screen_put_cell(2, 3, 0x1241, 0x3407);
    EXPECT_EQ(screen::screen_read_cell(2, 3), (pc::Cell{'A', 0x07}));
}

TEST_F(ScreenOps, CursorShapes) {
    screen::cursor_visible(0);
    EXPECT_EQ(m.video().cursor_start, 0x3F);
    EXPECT_EQ(m.video().cursor_end, 0x1F);
    EXPECT_TRUE(m.video().cursor_hidden());
    for (int flag : {1, 2, -1}) {
        // Hidden again for each flag, so that the shape checked below comes from this flag and not
        // from the one before.
        screen::cursor_visible(0);
        screen::cursor_visible(flag);
        EXPECT_EQ(m.video().cursor_start, 0x01) << flag;
        EXPECT_EQ(m.video().cursor_end, 0x0C) << flag;
        EXPECT_FALSE(m.video().cursor_hidden());
    }
}

TEST_F(ScreenOps, AnsiBytesAndTheirEffect) {
    struct Case {
        std::int16_t row, col;
        const char* bytes;
    };
    for (const Case c : {Case{5, 10, "\x1b[5;10H"}, Case{25, 2, "\x1b[25;2H"}, Case{1, 1, "\x1b[1;1H"},
                         Case{25, 80, "\x1b[25;80H"}}) {
        host.transcript.clear();
        EXPECT_EQ(screen::ansi_goto(c.row, c.col), 0);
        EXPECT_EQ(host.transcript, c.bytes);
        EXPECT_EQ(m.video().cursor_row, c.row);
        EXPECT_EQ(m.video().cursor_col, c.col);
    }
    host.transcript.clear();
    screen::ansi_clear();
    EXPECT_EQ(host.transcript, "\x1b[2J");
    // The last move above left the cursor on row 25, so row 1 shows that clearing also brings it
    // home.
    EXPECT_EQ(m.video().cursor_row, 1);
    host.transcript.clear();
    screen::beep();
    EXPECT_EQ(host.transcript, "\x07");
    EXPECT_EQ(host.bells, 1);
}

TEST_F(ScreenOps, KeysComeOneByteAtATime) {
    // An extended key takes two reads, a zero and then its code, so these three keys give four
    // bytes.
    host.ext(72).key(3).key(13);
    EXPECT_EQ(screen::read_key_byte(), 0);
    EXPECT_EQ(screen::read_key_byte(), 72);
    EXPECT_EQ(screen::read_key_byte(), 3);
    EXPECT_EQ(screen::read_key_byte(), 13);
    EXPECT_THROW(screen::read_key_byte(), pc::InputExhausted);
}

TEST_F(ScreenOps, KeysComeWholeWithTheirScanCode) {
    // Up, Ctrl-C, Ctrl-@ (0 and 3), Esc and the extended code 27, then Down and 'a'.
    host.ext(72).key(3).ext(3).key(27).ext(27).ext(80).key('a');
    const pc::Key expected[] = {{true, 72}, {false, 3}, {true, 3}, {false, 27}, {true, 27}};
    for (const pc::Key& want : expected) {
        const pc::Key got = screen::read_key();
        EXPECT_EQ(got.extended, want.extended) << int(want.code);
        EXPECT_EQ(got.code, want.code);
    }
    screen::wait_any_key();  // Down, both bytes
    // If the wait had taken only the first byte of Down, its code 80 would come back here instead
    // of 'a'.
    EXPECT_EQ(screen::read_key(), pc::ordinary_key('a'));
    EXPECT_THROW(screen::wait_any_key(), pc::InputExhausted);
}

TEST_F(ScreenOps, BorderKeepsTheLowByte) {
    screen::set_border_colour(15);
    EXPECT_EQ(m.video().border, 15);
    screen::set_border_colour(0x107);
    EXPECT_EQ(m.video().border, 7);
}

}  // namespace
