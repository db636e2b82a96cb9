// A design written as an ANSI screen file by WRITE and loaded again comes back cell
// for cell: every character such a file can carry, in every Attribute.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "design.h"
#include "common/escaped.h"
#include "pc/control_bytes.h"
#include "pc/key_codes.h"
#include "screen/screen_ops.h"
#include "screenfiles/screen_display.h"
#include "screenfiles/screen_image.h"
#include "screenfiles/screen_text.h"
#include "screenfiles/write_design.h"
#include "session.h"

namespace {

// What the file cannot carry as they are: the bytes that act in a console stream. They
// are written as look-alikes (the last test).
std::vector<std::uint8_t> carried_characters() {
    std::vector<std::uint8_t> out;
    for (int c = 0; c < 256; ++c)
        if (!pc::acts_in_console_stream(static_cast<std::uint8_t>(c))) out.push_back(static_cast<std::uint8_t>(c));
    return out;
}

struct Cell {
    std::uint8_t ch, attr;
};

// Every pair of a carried character and an Attribute once, in a random order, cut
// into designs of 24 x 80 cells; the last one filled up with random pairs.
std::vector<screen::Canvas> designs_of_every_pair(std::mt19937& rng) {
    const std::vector<std::uint8_t> chars = carried_characters();
    std::vector<Cell> pairs;
    for (std::uint8_t ch : chars)
        for (int a = 0; a < 256; ++a) pairs.push_back({ch, static_cast<std::uint8_t>(a)});
    std::shuffle(pairs.begin(), pairs.end(), rng);
    const std::size_t per_design = static_cast<std::size_t>(screen::kDesignRows) * 80;
    while (pairs.size() % per_design != 0)
        pairs.push_back({chars[rng() % chars.size()], static_cast<std::uint8_t>(rng() % 256)});
    std::vector<screen::Canvas> out;
    for (std::size_t i = 0; i < pairs.size(); i += per_design) {
        screen::Canvas cv;
        for (int r = 1; r <= screen::kDesignRows; ++r)
            for (int c = 1; c <= 80; ++c) {
                const Cell p = pairs[i + static_cast<std::size_t>((r - 1) * 80 + c - 1)];
                cv.chars[screen::at(r, c)] = p.ch;
                cv.attrs[screen::at(r, c)] = p.attr;
            }
        out.push_back(cv);
    }
    // A first cell in 00h, and runs of one Attribute, as real designs have them.
    out.front().attrs[screen::at(1, 1)] = 0x00;
    for (int c = 1; c <= 80; ++c) out.back().attrs[screen::at(12, c)] = 0x8C;
    return out;
}

class ScreenFileRoundTrip : public writetest::Session, public ::testing::Test {
protected:
    ScreenFileRoundTrip() : Session(false) {}

    // WRITE's screen file writer in text mode 1, with or without the clear first.
    void write(const screen::Canvas& cv, const std::string& name, bool clear_first) {
        host.key('A').key(pc::key::kEnter);
        host.key(clear_first ? 'C' : 'N').key(pc::key::kEnter);
        ASSERT_EQ(screenfiles::write_screen_text(cv, name, screen::Region{}), 0);
    }

    // Something else on the screen first, as the painter's blank start or a menu, then
    // the design loaded from NAME.scr alone.
    void load(const std::string& name) {
        for (std::int16_t r = 1; r <= 25; ++r)
            for (std::int16_t c = 1; c <= 80; ++c) screen::screen_put_cell(r, c, '.', 0x2A);
        screen::Region region;
        std::uint8_t border = 7;
        screenfiles::load_design(name, region, border);
    }
};

TEST_F(ScreenFileRoundTrip, EveryCarriedCharacterInEveryAttributeComesBack) {
    std::mt19937 rng(20240611);
    const std::vector<screen::Canvas> designs = designs_of_every_pair(rng);
    ASSERT_GE(designs.size(), 30u);
    pc::MachineScope scope(machine);
    for (std::size_t d = 0; d < designs.size(); ++d) {
        const screen::Canvas& cv = designs[d];
        const std::string name = "RT" + std::to_string(d);
        write(cv, name, d % 2 == 0);
        load(name);
        for (int r = 1; r <= screen::kDesignRows; ++r)
            for (int c = 1; c <= 80; ++c) {
                const pc::Cell want{cv.chars[screen::at(r, c)], cv.attrs[screen::at(r, c)]};
                ASSERT_EQ(cell(r, c), want) << "design " << d << ", cell " << r << "," << c << ": "
                                            << testsupport::escaped(folder.read(name + ".scr").substr(0, 400));
            }
    }
}

// The two text modes without colours: full rows of characters, each line ended by CR
// LF, give the characters back (ASCII mode its stand-ins) in the console's light grey.
TEST_F(ScreenFileRoundTrip, PlainAndAsciiModesGiveTheCharactersBack) {
    std::mt19937 rng(7);
    const std::vector<std::uint8_t> chars = carried_characters();
    screen::Canvas cv;
    for (int r = 1; r <= screen::kDesignRows; ++r)
        for (int c = 1; c <= 80; ++c) {
            cv.chars[screen::at(r, c)] = chars[rng() % chars.size()];
            cv.attrs[screen::at(r, c)] = static_cast<std::uint8_t>(rng() % 256);
        }
    pc::MachineScope scope(machine);
    for (const char mode : {'P', 'S'}) {
        const std::string name = std::string("MODE") + mode;
        host.key(static_cast<std::uint8_t>(mode)).key(pc::key::kEnter);
        ASSERT_EQ(screenfiles::write_screen_text(cv, name, screen::Region{}), 0);
        load(name);
        for (int r = 1; r <= screen::kDesignRows; ++r)
            for (int c = 1; c <= 80; ++c) {
                const std::uint8_t ch = cv.chars[screen::at(r, c)];
                const pc::Cell want{mode == 'S' ? screenfiles::ascii_replacement(ch) : ch, 0x07};
                ASSERT_EQ(cell(r, c), want) << mode << ", cell " << r << "," << c;
            }
    }
}

// Through the whole WRITE command: a character the console would act on (the arrows
// that the ARROWS mode draws among them) is written as its nearest look-alike, the rest
// of its row comes back in place, the message says how many were replaced, and the
// screen image keeps every byte.
TEST(ScreenFileConsoleBytes, AreWrittenAsLookAlikesThatReadBack) {
    const std::string row = "A\x07" "B\x08" "C\x0A" "D\x0D" "E\x1A" "F\x1B" "Gend";
    screen::Canvas cv = writetest::blank_design({{1, 1, row, 0x1E}, {2, 1, "next row", 0x07}});
    struct Case {
        const char* name;
        std::string mode_keys;  // TXTMODE, then BLANK for the ANSI mode
        std::string want;       // row 1 as the file shows it again
    };
    const Case cases[] = {
        {"ANSI", "AN", "A\xF9" "B\xDB" "C\xDB" "D\x0E" "E>F<Gend"},
        {"plain", "P", "A\xF9" "B\xDB" "C\xDB" "D\x0E" "E>F<Gend"},
        {"ASCII", "S", "A B C D\x0E" "E>F<Gend"},
    };
    for (const Case& c : cases) {
        const auto session = [&] {
            auto s = std::make_unique<writetest::Session>();
            s->source(cv);
            s->write_command().pick('S');
            for (char k : c.mode_keys) s->pick(k);
            return s;
        };
        const auto shown = session();
        EXPECT_TRUE(shown->run_src().input_ran_out) << c.name;
        EXPECT_EQ(shown->message(), "SRC.scr WRITTEN, 6 CHARACTERS REPLACED (A CONSOLE WOULD ACT ON THEM)") << c.name;

        const auto s = session();
        s->type(" ").pick('V').pick('L');
        EXPECT_TRUE(s->run_src().input_ran_out) << c.name;
        EXPECT_EQ(s->folder.read("SRC.vrm"), screenfiles::encode_screen_image(cv, {}, 7)) << c.name << ": exact";
        s->folder.write("COPY.scr", s->folder.read("SRC.scr"));
        pc::MachineScope scope(s->machine);
        for (std::int16_t r = 1; r <= 25; ++r)
            for (std::int16_t col = 1; col <= 80; ++col) screen::screen_put_cell(r, col, '.', 0x2A);
        screenfiles::show_screen_file("COPY");
        EXPECT_EQ(testsupport::escaped(s->row_text(1, 1, static_cast<int>(c.want.size()))), testsupport::escaped(c.want))
            << c.name;
        EXPECT_EQ(s->row_text(2, 1, 8), "next row") << c.name;
        if (c.mode_keys[0] == 'A') {
            EXPECT_EQ(s->cell(1, 1), (pc::Cell{'A', 0x1E})) << c.name;
            EXPECT_EQ(s->cell(1, 16), (pc::Cell{'d', 0x1E})) << c.name;
        }
    }
}

}  // namespace
