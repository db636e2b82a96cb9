// Keys in bytes read ahead, as ncurses reads them: the longest sequence the bytes begin
// with, a sequence that is also the start of a longer one (ESC O, Alt-O, beside ESC O A)
// taken alone only when what follows does not continue it, and a sequence begun but
// not finished waited for until the escape delay has passed.
#include "host/key_sequences.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/escaped.h"

namespace {

using Kind = host::FirstKey::Kind;

constexpr int kUp = 1, kF1 = 2, kAltO = 3, kHome = 4, kF11 = 5, kBackspace = 6, kPasteStart = 7;

const std::vector<host::KeySequence> kTable = {
    {"\x1b[A", kUp},    {"\x1bOA", kUp},     {"\x1bOP", kF1},  {"\x1bO", kAltO}, {"\x1b[1~", kHome},
    {"\x1b[23~", kF11}, {"\x7f", kBackspace}, {"\x1b[200~", kPasteStart},
};

TEST(KeySequences, TheFirstKeyOfBytesReadAhead) {
    struct Case {
        const char* name;
        std::string bytes;
        bool complete;
        host::FirstKey want;
    };
    const Case cases[] = {
        {"a letter", "abc", false, {Kind::byte, 0, 1}},
        {"a byte that begins no sequence, UTF-8 too", "\xc3\xa9", false, {Kind::byte, 0, 1}},
        {"a sequence, then letters", "\x1b[Axyz", false, {Kind::key, kUp, 3}},
        {"a sequence of one byte", "\x7f" "a", false, {Kind::key, kBackspace, 1}},
        {"the longest that fits", "\x1bOP", false, {Kind::key, kF1, 3}},
        {"the shorter where the longer does not go on", "\x1bOx", false, {Kind::key, kAltO, 2}},
        {"a sequence begun at the end waits", "\x1bO", false, {Kind::need_more, 0, 0}},
        {"... and is itself once nothing more comes", "\x1bO", true, {Kind::key, kAltO, 2}},
        {"a lone ESC at the end waits", "\x1b", false, {Kind::need_more, 0, 0}},
        {"... and is Esc once nothing more comes", "\x1b", true, {Kind::byte, 0, 1}},
        {"half a sequence waits", "\x1b[2", false, {Kind::need_more, 0, 0}},
        {"... and is its bytes one by one when cut off", "\x1b[2", true, {Kind::byte, 0, 1}},
        {"a sequence nobody knows: ESC, then its bytes", "\x1b[99~", false, {Kind::byte, 0, 1}},
        {"a paste's start behind the letters' end", "\x1b[200~x", false, {Kind::key, kPasteStart, 6}},
    };
    for (const Case& c : cases) {
        const host::FirstKey k = host::first_key(c.bytes, kTable, c.complete);
        EXPECT_EQ(k.kind, c.want.kind) << c.name << ": " << testsupport::escaped(c.bytes);
        EXPECT_EQ(k.code, c.want.code) << c.name;
        EXPECT_EQ(k.length, c.want.length) << c.name;
    }
}

}  // namespace
