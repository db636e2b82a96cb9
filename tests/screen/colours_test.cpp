/*
 * Checks the translations of a PC attribute byte into colour words, of colour words into ANSI
 * sequences, and of the byte straight into ANSI. Tables of cases fix the wording, the order of the
 * parts and the handling of odd input. Loops over all 256 attributes then compare the longest text
 * and the direct translation with values worked out here. The tests share no state, and only the
 * escape texts pass through a helper before they are compared.
 */
#include "screen/colours.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using screen::AnsiStyle;

// Escape texts in the tables are written with '~' for ESC.
std::string esc(std::string s) {
    for (char& c : s)
        if (c == '~') c = '\x1b';
    return s;
}

struct SpecCase {
    int attribute;
    const char* colour;
};

TEST(AttributeToColourSpec, FormsOfTheText) {
    // The words come in the order intensity, under, blink, foreground, background. For 0xD9, bit 7
    // gives blink, bits 4 to 6 give 5 (magenta), bit 3 gives high, and the low three bits give 1
    // (blue), which also brings in "under".
    const SpecCase cases[] = {
        {0x07, "low white black"},         {0x0F, "high white black"},
        {0x1E, "high yellow blue"},        {0x01, "low under blue black"},
        {0x19, "high under blue blue"},    {0x4F, "high white red"},
        {0x70, "low black white"},         {0x8F, "high blink white black"},
        {0x00, "low black black"},         {0xFF, "high blink white white"},
        {0x11, "low under blue blue"},     {0x99, "high under blink blue blue"},
        {0x0A, "high green black"},        {0x80, "low blink black black"},
        {0xD5, "low blink magenta magenta"},      {0xD9, "high under blink blue magenta"},
        {0x06, "low yellow black"},        {0x63, "low cyan yellow"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(screen::attribute_to_colour_spec(static_cast<std::uint8_t>(c.attribute)), c.colour)
            << "attribute " << std::hex << c.attribute;
}

TEST(AttributeToColourSpec, LongestText) {
    // "under" needs a blue foreground, so magenta on magenta never carries it.
    std::string longest;
    for (int a = 0; a < 256; ++a) {
        std::string s = screen::attribute_to_colour_spec(static_cast<std::uint8_t>(a));
        // The strict comparison keeps the first of several equally long texts, so the result does
        // not depend on later ties.
        if (s.size() > longest.size()) longest = s;
    }
    EXPECT_EQ(longest, "high under blink blue magenta");
}

struct AnsiCase {
    const char* colour;
    const char* combined;
    // A null pointer here means that only the combined style is checked for the row.
    const char* separate;
};

TEST(ColourSpecToAnsi, BothStyles) {
    // A missing or unknown background gives 40, and an unknown foreground gives 0. In "low purple
    // red" the word purple fails as foreground and again as background, so red is never reached
    // and the result is 0;0;40.
    const AnsiCase cases[] = {
        {"low white black", "~[0;37;40m", "~[0m~[37m~[40m"},
        {"low yellow black", "~[0;33;40m", "~[0m~[33m~[40m"},
        {"high yellow blue", "~[1;33;44m", "~[1m~[33m~[44m"},
        {"low under blue black", "~[0;4;34;40m", "~[0m~[4m~[34m~[40m"},
        {"high blink white black", "~[1;5;37;40m", "~[1m~[5m~[37m~[40m"},
        {"low white", "~[0;37;40m", "~[0m~[37m~[40m"},
        {"low purple", "~[0;0;40m", "~[0m~[0m~[40m"},
        // Case, blanks and their absence.
        {"LOW WHITE BLACK", "~[0;37;40m", nullptr},
        {"Low White Black", "~[0;37;40m", nullptr},
        {"  low   white   black", "~[0;37;40m", nullptr},
        {"lowwhiteblack", "~[0;37;40m", nullptr},
        // Modifiers repeated, in any order, all six of them.
        {"blink high red black", "~[5;1;31;40m", "~[5m~[1m~[31m~[40m"},
        {"reverse dark green cyan", "~[7;8;32;46m", nullptr},
        {"low low high", "~[0;0;1;", "~[0m~[0m~[1m"},
        {"LOWHIGH magenta", "~[0;1;35;40m", nullptr},
        {"highlight", "~[1;0;40m", nullptr},  // HIGH, then LIGHT is no colour
        {"high cyan", "~[1;36;40m", nullptr},
        // An unknown foreground is tried again as the background.
        {"low purple red", "~[0;0;40m", nullptr},
        {"low grey blue", "~[0;0;40m", nullptr},
        {"low red purple", "~[0;31;40m", nullptr},
        {"low white black extra", "~[0;37;40m", nullptr},
        {"", "~[", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(screen::colour_spec_to_ansi(c.colour, AnsiStyle::combined), esc(c.combined)) << "'" << c.colour << "'";
        // The guard must stay, since esc takes a std::string and one cannot be built from a null
        // pointer.
        if (c.separate) {
            EXPECT_EQ(screen::colour_spec_to_ansi(c.colour, AnsiStyle::separate), esc(c.separate)) << "'" << c.colour << "'";
        }
    }
}

TEST(ColourSpecToAnsi, EveryAttributeComposesItsCodes) {
    // ESC [ intensity (; 4 for a blue foreground) (; 5 for blink) ; 30+fg ; 40+bg m, with
    // the foreground and background reached through the ANSI order.
    const int ansi_of_pc[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    for (int a = 0; a < 256; ++a) {
        std::string want = "\x1b[" + std::to_string((a & 8) ? 1 : 0) + ";";
        if ((a & 7) == 1) want += "4;";
        if (a & 0x80) want += "5;";
        // The mask after the shift drops the blink bit from the background. For 0x1E the
        // foreground 6 maps to 3 and the background 1 to 4, which with the high intensity gives
        // 1;33;44.
        want += std::to_string(30 + ansi_of_pc[a & 7]) + ";" + std::to_string(40 + ansi_of_pc[(a >> 4) & 7]) + "m";
        EXPECT_EQ(screen::attribute_to_ansi(static_cast<std::uint8_t>(a), AnsiStyle::combined), want) << a;
    }
}

}  // namespace
