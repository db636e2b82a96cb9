/*
 * Checks that case folding touches only the letters A to Z, and that wildcard patterns ignore case
 * and have to cover the whole name.
 */
#include "pc/ascii.h"

#include <gtest/gtest.h>

namespace {

TEST(Ascii, CaseIsOnlyThatOfTheLettersAToZ) {
    EXPECT_EQ(pc::ascii_upper('i'), 'I');
    EXPECT_EQ(pc::ascii_upper('z'), 'Z');
    EXPECT_EQ(pc::ascii_upper('@'), '@');
    EXPECT_EQ(pc::ascii_upper('\x82'), '\x82');  // é in code page 437 has no upper case here
    EXPECT_TRUE(pc::ascii_iequal("field.vrm", "FIELD.VRM"));
    EXPECT_FALSE(pc::ascii_iequal("FIELD.VRM", "FIELD.VR"));
    EXPECT_FALSE(pc::ascii_iequal("\x82", "\x90"));
}

TEST(Ascii, Wildcards) {
    struct Case {
        const char* pattern;
        const char* name;
        bool match;
    };
    // A star may take nothing, so *.DBF matches .DBF, while each question mark takes exactly one
    // character, so five of them refuse CUST. *A*B fails on xxAyyBz because the z is left over.
    // Square brackets stand for themselves.
    const Case cases[] = {
        {"*.DBF", "cust.dbf", true},    {"*.DBF", "CUST.DBX", false}, {"*.DBF", ".DBF", true},
        {"*.DBF", "A.B.DBF", true},     {"C*.DBF", "CUST.DBF", true}, {"C*.DBF", "ACUST.DBF", false},
        {"?????.DBF", "STOCK.DBF", true}, {"?????.DBF", "CUST.DBF", false}, {"*", "", true},
        {"*A*B", "xxAyyB", true},       {"*A*B", "xxAyyBz", false},   {"", "", true},
        {"[A].DBF", "[a].dbf", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pc::wildcard_match(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

}  // namespace
