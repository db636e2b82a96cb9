// The rules of a design's name: its folder, its base without a suffix of its own files,
// and the characters a DOS name cannot hold.
#include <gtest/gtest.h>

#include "screenfiles/design_name.h"

namespace {

TEST(DesignName, FolderAndBaseWithoutTheDesignsSuffix) {
    struct Case {
        const char* given;
        const char* folder;
        const char* base;
    };
    const Case cases[] = {
        {"FORM", "", "FORM"},
        {"FORM.vrm", "", "FORM"},
        {"form.VRM", "", "form"},
        {"FORM.Scr", "", "FORM"},
        {"FORM.dfd", "", "FORM"},
        {"FORM.PRG", "", "FORM"},
        {"FORM.dat", "", "FORM"},
        {"FORM.FMT", "", "FORM.FMT"},           // not one of the design's own
        {"FORM.vrm.vrm", "", "FORM.vrm"},       // one suffix only
        {"FORM.vrmx", "", "FORM.vrmx"},
        {".vrm", "", ".vrm"},                   // nothing would be left
        {"a/b/FORM.scr", "a/b/", "FORM"},
        {"/abs/FORM", "/abs/", "FORM"},
        {"old.vrm/FORM", "old.vrm/", "FORM"},  // a folder keeps its name
        {"dir/.scr", "dir/", ".scr"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        const screenfiles::DesignPath p = screenfiles::split_design_name(c.given);
        EXPECT_EQ(p.folder, c.folder) << c.given;
        EXPECT_EQ(p.base, c.base) << c.given;
        EXPECT_EQ(screenfiles::design_name(c.given), std::string(c.folder) + c.base) << c.given;
    }
}

TEST(DesignName, CharactersADosNameRefuses) {
    for (int c = 0; c < 256; ++c) {
        const char ch = static_cast<char>(c);
        const bool refused =
            c < 0x20 || c == 0x7F || std::string_view("\"*+,./:;<=>?[\\]| ").find(ch) != std::string_view::npos;
        const std::string name = std::string("AB") + ch + "C";
        const auto got = screenfiles::refused_name_character(name);
        EXPECT_EQ(got.has_value(), refused) << c;
        if (got) {
            EXPECT_EQ(*got, ch) << c;
        }
    }
    EXPECT_EQ(screenfiles::refused_name_character("\x1bQ"), '\x1b');
    EXPECT_EQ(screenfiles::refused_name_character("A*B?"), '*') << "the first one";
    EXPECT_FALSE(screenfiles::refused_name_character("FORM_1-\x80\xE9").has_value());
}

}  // namespace
