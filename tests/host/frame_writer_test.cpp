// The frame writer's output is read back through a terminal emulator (libvterm), so
// the tests check what a person would see, and the exact bytes where cost matters.
#include "common/escaped.h"
#include "host/frame_writer.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <random>
#include <string>

#include "host/colour_depth.h"
#include "pc/charset.h"
#include "vterm_screen.h"

namespace {

using testsupport::escaped;

using host::ColourDepth;

// Holds a video buffer, the writer under test and an emulator that is fed the bytes render()
// returns. The writer sends only differences from what it believes the terminal shows, so the two
// must start together and stay in step: output that never reaches the emulator would make the
// later checks meaningless.
class FrameWriterTest : public ::testing::Test {
protected:
    // Replaces writer and emulator as a pair, because a writer that remembers earlier frames would
    // skip cells the new, empty emulator has never been given. The video buffer, cursor and border
    // keep their values.
    void start(int rows, int cols, ColourDepth depth = ColourDepth::c256, bool bce = true) {
        caps.depth = depth;
        caps.bce = bce;
        writer = std::make_unique<host::FrameWriter>(caps);
        term = std::make_unique<tp::VtermScreen>(rows, cols);
        term_rows = rows;
        term_cols = cols;
    }
    void SetUp() override {
        for (int i = 0; i < pc::kTextBytes; i += 2) {
            text[i] = ' ';
            text[i + 1] = 0x07;
        }
        start(25, 80);
    }

    // Rows and columns count from 1. The low four bits of the attribute are the foreground, bits 4
    // to 6 the background and bit 7 blink, so 0x9F is blinking white on blue.
    void put(int row, int col, std::uint8_t ch, std::uint8_t attr) {
        text[pc::cell_offset(row, col)] = ch;
        text[pc::cell_offset(row, col) + 1] = attr;
    }

    // Leaves the frame's damage unset, so the writer compares every row. The bytes go to the
    // emulator before they are returned, and a caller must not feed them again.
    std::string render(bool bell = false, std::string_view after = {}) {
        host::Frame f{text};
        f.after = after;
        f.cursor_row = cursor_row;
        f.cursor_col = cursor_col;
        f.cursor_hidden = cursor_hidden;
        f.border = border;
        f.term_rows = term_rows;
        f.term_cols = term_cols;
        f.bell = bell;
        const std::string out = writer->render(f);
        term->feed(out);
        return out;
    }

    // True colour is checked by its value; 256 colours by the palette entry sent (the
    // emulator's palette is not xterm's).
    bool colour_is(const tp::Colour& shown, int index, int pc_colour) const {
        // A negative index marks a colour sent by value. Depths other than true colour are
        // compared with xterm's 256 entries, which makes this unfit for eight colours or none; the
        // tests of those depths read the cell's attributes instead.
        const host::Rgb vga = host::kVgaPalette[pc_colour];
        if (caps.depth == ColourDepth::true_colour) return index < 0 && shown == tp::Colour{vga.r, vga.g, vga.b};
        return index == host::nearest_xterm256(vga);
    }
    bool fg_is(const tp::CellView& v, int pc_colour) const { return colour_is(v.fg, v.fg_index, pc_colour); }
    bool bg_is(const tp::CellView& v, int pc_colour) const { return colour_is(v.bg, v.bg_index, pc_colour); }

    // Every cell of the emulated screen as the terminal shows it, and the border.
    void expect_terminal_shows_video() {
        // The layout's top and left are the rows and columns before the picture: with 40 by 120
        // they are 7 and 20, so screen cell 1,1 is terminal cell 8,21.
        const host::Layout l = host::screen_layout(term_rows, term_cols);
        int wrong = 0;
        for (int r = 1; r <= 25 && wrong < 5; ++r) {
            for (int c = 1; c <= 80 && wrong < 5; ++c) {
                const std::uint8_t ch = text[pc::cell_offset(r, c)];
                const std::uint8_t attr = text[pc::cell_offset(r, c) + 1];
                const tp::CellView v = term->cell(l.top + r, l.left + c);
                const char32_t glyph = ch == 0 ? U' ' : pc::kCp437[ch];
                const bool ok = v.glyph == glyph && fg_is(v, attr & 15) && bg_is(v, (attr >> 4) & 7) &&
                                v.blink == ((attr & 0x80) != 0);
                if (!ok) ++wrong;
                EXPECT_TRUE(ok) << "cell " << r << "," << c << " byte " << int(ch) << " attr " << int(attr)
                                << ": glyph U+" << std::hex << std::uint32_t(v.glyph);
            }
        }
        if (l.border) {
            for (const auto& [r, c] : {std::pair{1, 1}, std::pair{term_rows, term_cols}, std::pair{l.top + 1, l.left},
                                       std::pair{l.top + 25, l.left + 81}}) {
                // The samples are two corners and the cells beside the picture's first and last
                // rows. Some may not exist: 26 by 81 has one spare column, so one of the two side
                // cells is off the terminal, and a corner can lie inside the picture. Those are
                // skipped.
                const bool outside = r <= l.top || r > l.top + 25 || c <= l.left || c > l.left + 80;
                if (r >= 1 && c >= 1 && r <= term_rows && c <= term_cols && outside) {
                    EXPECT_TRUE(bg_is(term->cell(r, c), border & 15)) << "border at " << r << "," << c;
                }
            }
        }
        if (!cursor_hidden)
            EXPECT_EQ(term->cursor(), (tp::CursorView{l.top + cursor_row, l.left + cursor_col, true}));
        else
            EXPECT_FALSE(term->cursor().visible);
    }

    // The attribute changes every three columns: in row 1, columns 1 and 2 get 29 and columns 3 to
    // 5 get 29 + 7 = 36. Cell 1,1 holds byte 81, which the test of the larger terminal works out
    // again by the same formula, so the two must change together.
    void fill_pattern() {
        // A screen whose colour changes every few cells, with every glyph on it.
        for (int r = 1; r <= 25; ++r)
            for (int c = 1; c <= 80; ++c)
                put(r, c, static_cast<std::uint8_t>((r * 80 + c) % 256), static_cast<std::uint8_t>((r * 29 + c / 3 * 7) % 256));
    }

    host::TermCaps caps;
    std::unique_ptr<host::FrameWriter> writer;
    std::unique_ptr<tp::VtermScreen> term;
    std::array<std::uint8_t, pc::kTextBytes> text{};
    int term_rows = 25, term_cols = 80;
    int cursor_row = 1, cursor_col = 1;
    bool cursor_hidden = false;
    std::uint8_t border = 0;
};

TEST_F(FrameWriterTest, FirstFrameShowsEveryCellColourAndTheCursor) {
    for (const ColourDepth d : {ColourDepth::c256, ColourDepth::true_colour}) {
        start(25, 80, d);
        fill_pattern();
        cursor_row = 13;
        cursor_col = 41;
        render();
        expect_terminal_shows_video();
    }
}

TEST_F(FrameWriterTest, NothingChangedSendsNothing) {
    fill_pattern();
    render();
    EXPECT_EQ(render(), "");
    cursor_hidden = true;
    render();
    EXPECT_EQ(render(), "");
}

TEST_F(FrameWriterTest, OneChangedCellIsAMoveTheChangedColoursTheGlyphAndTheWayBack) {
    cursor_row = 20;
    cursor_col = 10;
    render();
    put(12, 40, 0x01, 0x1E);  // yellow on blue: both colours change
    EXPECT_EQ(escaped(render()), escaped("\x1b[12;40H\x1b[38;5;227;48;5;19m\u263A\x1b[20;10H"));
    put(12, 41, 'x', 0x1A);  // next to it, only the foreground changes
    // The writer still knows its pen from the frame before: 0x1A keeps background 1, so 48;5;19 is
    // not sent again, and foreground 10 is entry 83.
    EXPECT_EQ(escaped(render()), escaped("\x1b[12;41H\x1b[38;5;83mx\x1b[20;10H"));
    expect_terminal_shows_video();
}

TEST_F(FrameWriterTest, CursorMoveAlone) {
    render();
    cursor_row = 8;
    cursor_col = 56;
    EXPECT_EQ(escaped(render()), escaped("\x1b[8;56H"));
    cursor_col = 57;
    // Short moves replace the absolute one where they can: one column right is three bytes, and
    // column 1 of the next row is a carriage return and line feed, two bytes against six.
    EXPECT_EQ(escaped(render()), escaped("\x1b[C"));
    cursor_row = 9;
    cursor_col = 1;
    EXPECT_EQ(escaped(render()), escaped("\r\n"));
    expect_terminal_shows_video();
}

TEST_F(FrameWriterTest, CursorHiddenAndShownOnlyWhenItChanges) {
    render();
    cursor_hidden = true;
    EXPECT_EQ(render(), caps.civis);
    put(2, 2, 'a', 0x07);
    EXPECT_EQ(render().find(caps.civis), std::string::npos);
    cursor_hidden = false;
    const std::string out = render();
    EXPECT_NE(out.find(caps.cnorm), std::string::npos);
    expect_terminal_shows_video();
}

TEST_F(FrameWriterTest, PenChangesHoldOnlyWhatChanged) {
    render();
    struct Step {
        std::uint8_t attr;
        const char* sgr;  // the select graphic rendition expected before the glyph
    };
    // Each step is the difference from the one before, so the order matters: 0x17 to 0x9F keeps
    // background 1 and sends only foreground 15, entry 231, and blink.
    const Step steps[] = {
        {0x87, "\x1b[5m"},             // blink on, colours as they were
        {0x07, "\x1b[25m"},            // blink off
        {0x17, "\x1b[48;5;19m"},       // background only
        {0x9F, "\x1b[38;5;231;5m"},    // foreground and blink
        {0x0F, "\x1b[48;5;16;25m"},    // background and blink off
    };
    int col = 1;
    for (const Step& s : steps) {
        put(5, ++col, 'Z', s.attr);
        const std::string out = render();
        EXPECT_NE(out.find(s.sgr), std::string::npos) << escaped(out) << " for " << int(s.attr);
        EXPECT_EQ(out.find("\x1b[0"), std::string::npos) << "no reset: " << escaped(out);
    }
    expect_terminal_shows_video();
}

TEST_F(FrameWriterTest, AfterInvalidateEverythingIsSentAgainFromAReset) {
    fill_pattern();
    render();
    // The pen counts as unknown afterwards too, hence the reset joined with the colours. An empty
    // emulator is needed here: the old one still has the picture and would hide cells that were
    // not sent again.
    writer->invalidate();
    term = std::make_unique<tp::VtermScreen>(25, 80);  // a terminal that lost the picture
    const std::string out = render();
    EXPECT_NE(out.find("\x1b[0;"), std::string::npos) << escaped(out.substr(0, 40));
    expect_terminal_shows_video();
}

TEST_F(FrameWriterTest, UnchangedCellsBetweenChangesAreRewrittenWhenThatIsShorter) {
    put(3, 10, 'a', 0x07);
    render();
    put(3, 10, 'b', 0x07);
    put(3, 13, 'c', 0x07);  // two unchanged blanks between, in the same pen
    const std::string out = render();
    // Two blanks are two bytes, while stepping the cursor over them takes four, as in ESC [ 2 C.
    EXPECT_NE(out.find("b  c"), std::string::npos) << escaped(out);
    expect_terminal_shows_video();
}

TEST_F(FrameWriterTest, LargerTerminalCentresTheScreenInTheBorderColour) {
    for (const bool bce : {true, false}) {
        start(40, 120, ColourDepth::c256, bce);
        border = 4;
        fill_pattern();
        cursor_row = 25;
        cursor_col = 80;
        render();
        expect_terminal_shows_video();
        EXPECT_EQ(term->cell(8, 21).glyph, pc::kCp437[(1 * 80 + 1) % 256]);  // screen row 1, column 1

        border = 14;  // a new border colour repaints the area
        render();
        expect_terminal_shows_video();
        // Columns 20 and 101 are the ones touching the picture, here in a middle row that the
        // helper doesn't sample.
        for (const auto& [r, c] : {std::pair{1, 1}, std::pair{40, 120}, std::pair{20, 20}, std::pair{20, 101}})
            EXPECT_TRUE(bg_is(term->cell(r, c), 14)) << r << "," << c;
    }
}

TEST_F(FrameWriterTest, BorderColourChangeAtExactSizeSendsNothing) {
    render();
    border = 5;
    EXPECT_EQ(render(), "");
}

TEST_F(FrameWriterTest, SmallTerminalGetsTheNoticeThenTheScreenWhenLargeEnough) {
    fill_pattern();
    start(20, 60);
    render();
    EXPECT_EQ(term->row_text(1), host::small_terminal_notice(20, 60));
    EXPECT_NE(term->row_text(1).find("80x25"), std::string::npos);
    for (int r = 2; r <= 20; ++r) EXPECT_EQ(term->row_text(r), "") << r;
    EXPECT_EQ(render(), "");  // the notice stays, nothing more is sent

    // The same writer goes on, with no invalidate: the new size in the frame alone must make it
    // replace the notice with the full picture.
    term->resize(25, 80);
    term_rows = 25;
    term_cols = 80;
    render();
    expect_terminal_shows_video();
}

TEST_F(FrameWriterTest, BellGoesOutWithTheFrame) {
    render();
    EXPECT_EQ(render(true), "\a");
    EXPECT_EQ(term->bells(), 1);
}

TEST_F(FrameWriterTest, WhatGoesAfterAFrameFollowsItsLastByte) {
    const std::string osc = "\x1b]52;c;eA==\a";
    render();
    EXPECT_EQ(escaped(render(false, osc)), escaped(osc)) << "alone, when nothing changed";
    put(3, 4, 'x', 0x1E);
    cursor_row = 10;
    const std::string out = render(true, osc);
    ASSERT_TRUE(out.ends_with(osc)) << escaped(out);
    EXPECT_EQ(out.find(osc), out.size() - osc.size()) << "once, after the frame and its bell";
    // The BEL that ends the escape sequence belongs to it and doesn't ring, so of the two
    // sequences and one bell sent so far only the bell counts.
    EXPECT_EQ(term->bells(), 1);
    expect_terminal_shows_video();
    start(20, 60);
    EXPECT_TRUE(render(false, osc).ends_with(osc)) << "also beside the notice of a small terminal";
}

TEST_F(FrameWriterTest, EightColoursShowIntensityAsBold) {
    start(25, 80, ColourDepth::c8);
    put(1, 1, 'A', 0x0E);  // yellow: brown and bold
    put(1, 2, 'B', 0x06);  // brown: no bold
    render();
    EXPECT_TRUE(term->cell(1, 1).bold);
    EXPECT_FALSE(term->cell(1, 2).bold);
}

// Without colours, random frames read back in full: every cell on a background but
// black in reverse video, bright text bold, whatever the pen held before.
TEST_F(FrameWriterTest, WithoutColoursBackgroundsShowAsReverseVideo) {
    start(25, 80, ColourDepth::none);
    std::mt19937 rng(77);
    // The video buffer and the writer carry over from frame to frame, so each frame starts from
    // whatever pen the last one left. The fixed seed makes a failure repeatable.
    for (int frame = 0; frame < 40; ++frame) {
        for (int i = 0; i < 30; ++i) {
            const int r = 1 + static_cast<int>(rng() % 25), c = 1 + static_cast<int>(rng() % 80);
            const auto attr = static_cast<std::uint8_t>(rng());
            for (int k = 0; k < 4 && c + k <= 80; ++k) put(r, c + k, static_cast<std::uint8_t>('A' + rng() % 26), attr);
        }
        render();
        for (int r = 1; r <= 25; ++r)
            for (int c = 1; c <= 80; ++c) {
                const std::uint8_t attr = text[pc::cell_offset(r, c) + 1];
                const tp::CellView v = term->cell(r, c);
                // Any of the three background bits means reverse, 0x10 as much as 0x70. Bit 3 is
                // bold on its own, so 0x08 is bold and not reversed.
                ASSERT_EQ(v.reverse, (attr & 0x70) != 0) << "frame " << frame << ", cell " << r << "," << c;
                ASSERT_EQ(v.bold, (attr & 0x08) != 0) << "frame " << frame << ", cell " << r << "," << c;
                ASSERT_EQ(v.blink, (attr & 0x80) != 0) << "frame " << frame << ", cell " << r << "," << c;
                ASSERT_TRUE(v.default_fg && v.default_bg) << "no colour at all, cell " << r << "," << c;
            }
    }
}

// Random frames, each read back in full: whatever the writer chooses to send, the
// terminal must end up showing the video buffer.
TEST_F(FrameWriterTest, RandomFramesAlwaysLeaveTheTerminalShowingTheVideo) {
    struct Setup {
        int rows, cols;
        ColourDepth depth;
        bool bce;
    };
    for (const Setup s : {Setup{25, 80, ColourDepth::c256, true}, Setup{30, 100, ColourDepth::true_colour, false},
                          Setup{26, 81, ColourDepth::c256, true}}) {
        // SetUp() blanks the buffer again; the writer and emulator it makes are replaced at once
        // by start(). The seed below is the same for each setup, so all three sizes get the same
        // edits.
        SetUp();
        start(s.rows, s.cols, s.depth, s.bce);
        std::mt19937 rng(1234);
        for (int frame = 0; frame < 60; ++frame) {
            const int changes = static_cast<int>(rng() % 40);
            for (int i = 0; i < changes; ++i) {
                const int r = 1 + static_cast<int>(rng() % 25), c = 1 + static_cast<int>(rng() % 80);
                // Mostly runs of cells in one colour, as screens have them.
                const int run = 1 + static_cast<int>(rng() % 6);
                const auto attr = static_cast<std::uint8_t>(rng());
                for (int k = 0; k < run && c + k <= 80; ++k) put(r, c + k, static_cast<std::uint8_t>(rng()), attr);
            }
            cursor_row = 1 + static_cast<int>(rng() % 25);
            cursor_col = 1 + static_cast<int>(rng() % 80);
            cursor_hidden = rng() % 5 == 0;
            if (rng() % 15 == 0) border = static_cast<std::uint8_t>(rng() % 16);
            render();
            expect_terminal_shows_video();
            // Later frames build on this one, so after a failure they would mostly repeat it.
            if (HasFailure()) return;
        }
    }
}

// Frames of a video adapter carrying its damage, beside the same frames without: the
// writer that looks only at the damaged rows sends the very same bytes. Writes go
// through every way into video memory, some of them leaving cells as they were, and
// the adapter switches now and then.
TEST_F(FrameWriterTest, DamagedRowsAloneGiveTheBytesOfComparingEveryRow) {
    pc::Video video;
    // Gets the same frames in the same order as the other writer, so that both remember the same
    // picture and pen. Only one output goes to the emulator; the two have been found equal by
    // then.
    host::FrameWriter without_damage(caps);
    std::mt19937 rng(99);
    for (int frame = 0; frame < 80; ++frame) {
        const int changes = static_cast<int>(rng() % 30);
        for (int i = 0; i < changes; ++i) {
            const int r = 1 + static_cast<int>(rng() % 25), c = 1 + static_cast<int>(rng() % 80);
            const auto attr = static_cast<std::uint8_t>(rng() % 4 == 0 ? 0x07 : rng());
            const auto ch = static_cast<std::uint8_t>(rng() % 3 == 0 ? ' ' : rng());
            switch (rng() % 4) {
            case 0: video.set_cell(r, c, pc::Cell{ch, attr}); break;
            // At most 81 - c cells, which ends the fill at column 80 at the latest: from column 80
            // the length is always 1.
            case 1: video.writer().fill(r, c, 1 + static_cast<int>(rng() % static_cast<unsigned>(81 - c)), ch, attr); break;
            case 2: {
                const std::uint16_t segment = video.memory.monochrome() ? 0xB000 : 0xB800;
                // A word is stored low byte first, so the character lands on the cell's first byte
                // and the attribute on its second.
                video.memory.write_word(segment, static_cast<std::uint16_t>(pc::cell_offset(r, c)),
                                        static_cast<std::uint16_t>(attr << 8 | ch));
                break;
            }
            // Writes back what is already there: a write that changes nothing must not make the
            // two outputs differ.
            default: video.set_cell(r, c, video.cell(r, c)); break;
            }
        }
        if (rng() % 20 == 0) video.memory.set_equipment_word(video.memory.monochrome() ? 0x0020 : 0x0030);
        cursor_row = 1 + static_cast<int>(rng() % 25);
        cursor_col = 1 + static_cast<int>(rng() % 80);
        host::Frame f{video.text()};
        f.cursor_row = cursor_row;
        f.cursor_col = cursor_col;
        const std::string plain = without_damage.render(f);
        // Set only after the plain render, since both writers are given this one frame object.
        f.damage = &video.damage();
        const std::string damaged = writer->render(f);
        ASSERT_EQ(escaped(damaged), escaped(plain)) << "frame " << frame;
        term->feed(damaged);
        // The check reads the fixture's buffer, so the adapter's picture is copied there.
        std::copy(video.text().begin(), video.text().end(), text.begin());
        expect_terminal_shows_video();
        if (HasFailure()) return;
    }
}

}  // namespace
