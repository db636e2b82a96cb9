/*
 * Runs pc::DosFile and the dos_ calls on real files and compares the bytes on disk, or the text
 * read back, with tables of expected results. Text mode is a translation both ways: a line feed is
 * stored as CR LF, a CR LF pair reads as one line feed, and 1Ah ends the reading. Binary mode runs
 * beside it as the untranslated counterpart. Other tests look up names in differing case, mix
 * reads and writes on one file, and force failures, which have to show in the results of write,
 * failed and close.
 */
#include "pc/dosfile.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "common/child.h"
#include "common/escaped.h"
#include "common/read_error.h"
#include "common/temp_folder.h"

namespace fs = std::filesystem;

namespace {

using testsupport::escaped;

// Every test runs in a folder of its own, which is its current directory.
class DosFileTest : public ::testing::Test {
protected:
    // Names in the folder, sorted.
    static std::vector<std::string> listing(const fs::path& dir = ".") {
        // A directory iterator gives names in no fixed order, so they are sorted before being
        // compared with a written list. The sort is by byte, which puts upper case before lower
        // case.
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // Everything a DosFile gives, read in pieces of `piece` bytes.
    static std::string read_all(pc::DosFile& f, std::size_t piece) {
        // The loop ends at the first read of 0 bytes, which an end of file and a read error both
        // give, so a test of errors has to ask failed() itself. Only the first n bytes are
        // appended, because a short read leaves older bytes in the rest of the buffer. `piece`
        // must be at least 1, as an empty buffer can receive nothing.
        std::string out;
        std::vector<std::uint8_t> buf(piece);
        while (const std::size_t n = f.read(buf)) out.append(buf.begin(), buf.begin() + static_cast<std::ptrdiff_t>(n));
        return out;
    }

    testsupport::TempFolder folder_;
};

struct WriteCase {
    std::string given;
    std::string text_stored;  // binary mode stores `given` as it is
};

// Each line feed gains a CR whatever stands before it, so a given CR LF is stored as CR CR LF. 1Ah
// and NUL have no meaning when writing. The last case passes its lengths, 5 bytes in and 6 out,
// because a literal that starts with NUL would otherwise give an empty string.
TEST_F(DosFileTest, WritingStoresCrLfForEachLineFeedInTextModeOnly) {
    const WriteCase cases[] = {
        {"", ""},
        {"one line\n", "one line\r\n"},
        {"a\nb\n\nc", "a\r\nb\r\n\r\nc"},
        {"\r\n", "\r\r\n"},
        {std::string("\x00\x0d\x1a\xff\n", 5), std::string("\x00\x0d\x1a\xff\r\n", 6)},
    };
    for (const auto& c : cases) {
        for (const pc::FileMode mode : {pc::FileMode::text, pc::FileMode::binary}) {
            // The same name is created again in every round, so create must also empty the file:
            // the 6 bytes of "a\nb\n\nc" are followed by a case that stores only 3.
            auto f = pc::DosFile::create("OUT.TXT", mode);
            ASSERT_TRUE(f);
            EXPECT_TRUE(f->write(c.given));
            // The file is read back only after close, when nothing can still be waiting in the
            // writer.
            EXPECT_TRUE(f->close());
            const std::string& want = mode == pc::FileMode::text ? c.text_stored : c.given;
            EXPECT_EQ(escaped(folder_.read("OUT.TXT")), escaped(want))
                << (mode == pc::FileMode::text ? "text " : "binary ") << escaped(c.given);
        }
    }
}

struct ReadCase {
    const char* name;
    std::string stored;
    std::string text_read;
};

// A CR goes away only when a line feed follows it directly, so CR CR LF keeps its first CR, and a
// CR before 1Ah or at the end of the file stays.
TEST_F(DosFileTest, ReadingInTextMode) {
    // The 4095 letters fill offsets 0 to 4094, so the CR is the last byte of the first step and
    // its line feed the first byte of the second. The reader cannot decide about that CR before it
    // has seen the next step. In the case with 1Ah, 4095 + 2 + 4095 bytes make exactly two steps,
    // and 1Ah opens the third.
    const std::string wide(4095, 'a');  // puts a CR LF pair across the reader's 4096-byte steps
    const ReadCase cases[] = {
        {"CR LF is one line feed", "a\r\nb\r\n", "a\nb\n"},
        {"a lone CR is kept", "a\rb", "a\rb"},
        {"CR at the end is kept", "a\r", "a\r"},
        {"CR CR LF", "a\r\r\nb", "a\r\nb"},
        {"a lone LF is kept", "a\nb", "a\nb"},
        {"1Ah ends the file", "ab\x1a" "cd\r\n", "ab"},
        {"1Ah at once", "\x1a" "abc", ""},
        {"CR before 1Ah", "x\r\x1a\n", "x\r"},
        {"empty file", "", ""},
        {"CR LF across a step", wide + "\r\nb", wide + "\nb"},
        {"1Ah after a step", wide + "\r\n" + wide + "\x1a" "zz", wide + "\n" + wide},
    };
    for (const auto& c : cases) {
        folder_.write("IN.TXT", c.stored);
        // The size of the caller's buffer must not alter the text. Pieces of 1 byte return to the
        // caller between any two characters, while 10000 is more than the longest stored case and
        // so spans several steps.
        for (const std::size_t piece : {1, 2, 3, 4096, 10000}) {
            auto f = pc::DosFile::open_read("IN.TXT", pc::FileMode::text);
            ASSERT_TRUE(f);
            EXPECT_EQ(escaped(read_all(*f, piece)), escaped(c.text_read)) << c.name << ", pieces of " << piece;
        }
        // The same stored bytes in binary mode must come back whole, with their CR LF pairs and
        // with what lies behind 1Ah.
        auto b = pc::DosFile::open_read("IN.TXT", pc::FileMode::binary);
        ASSERT_TRUE(b);
        EXPECT_EQ(read_all(*b, 7), c.stored) << c.name << ", binary";
    }
}

// The reader has to remember that it met 1Ah. The bytes "cd\r\nef\r\n" still lie behind it in the
// file, and neither further reads nor read_line may reach them.
TEST_F(DosFileTest, TextEndsForGoodAt1Ah) {
    folder_.write("IN.TXT", "ab\x1a" "cd\r\nef\r\n");
    auto f = pc::DosFile::open_read("IN.TXT", pc::FileMode::text);
    ASSERT_TRUE(f);
    std::array<std::uint8_t, 16> buf{};
    EXPECT_EQ(f->read(buf), 2u);
    EXPECT_EQ(f->read(buf), 0u);
    EXPECT_EQ(f->read(buf), 0u);
    EXPECT_FALSE(f->read_line(80));
}

TEST_F(DosFileTest, BinaryModeMovesEveryByteUnchanged) {
    std::string all;
    // 40 rounds of 256 values are 10240 bytes, more than two steps of 4096. Within a round CR and
    // line feed are never neighbours, so the 8 bytes added afterwards bring the pairs and the 1Ah
    // that text mode would change.
    for (int round = 0; round < 40; ++round)
        for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    all += "\r\n\x1a\r\r\n\n\x1a";
    auto w = pc::DosFile::create("ALL.BIN", pc::FileMode::binary);
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->write(all));
    EXPECT_TRUE(w->close());
    EXPECT_EQ(folder_.read("ALL.BIN"), all);
    // A piece of 255 drifts by one against the rounds of 256, so the cuts fall at ever different
    // values; 50000 takes in the whole file with one buffer.
    for (const std::size_t piece : {1, 255, 4096, 50000}) {
        auto r = pc::DosFile::open_read("ALL.BIN", pc::FileMode::binary);
        ASSERT_TRUE(r);
        EXPECT_EQ(read_all(*r, piece), all) << "pieces of " << piece;
    }
}

struct LineCase {
    const char* name;
    std::string stored;
    std::size_t max;
    std::vector<std::string> lines;
};

// As with fgets, `max` counts a terminator, so a portion holds at most max - 1 bytes and keeps its
// line feed. The count is made after translation: "abc\r\n" is 5 bytes on disk but 4 as read, and
// fits with max 5. "abcd\r\n" fills the portion with its letters, and the line feed comes alone in
// the next one.
TEST_F(DosFileTest, ReadLineAsFgetsDoesIt) {
    const LineCase cases[] = {
        {"whole lines", "first\r\nsecond\r\n", 80, {"first\n", "second\n"}},
        {"a last line without line feed", "first\r\nlast", 80, {"first\n", "last"}},
        {"long line in portions of max - 1", "abcdefghij\r\nxy\r\n", 5, {"abcd", "efgh", "ij\n", "xy\n"}},
        {"line feed just beyond max - 1", "abcd\r\n", 5, {"abcd", "\n"}},
        {"line feed just within", "abc\r\n", 5, {"abc\n"}},
        {"empty lines", "\r\n\r\nx", 80, {"\n", "\n", "x"}},
        {"a lone CR stays in the line", "a\rb\r\nc", 80, {"a\rb\n", "c"}},
        {"1Ah in a line", "ab\x1a" "cd\r\n", 80, {"ab"}},
        {"max 2 gives one byte", "ab\r\n", 2, {"a", "b", "\n"}},
        {"empty file", "", 80, {}},
    };
    for (const auto& c : cases) {
        folder_.write("IN.TXT", c.stored);
        auto f = pc::DosFile::open_read("IN.TXT", pc::FileMode::text);
        ASSERT_TRUE(f);
        std::vector<std::string> got;
        while (auto line = f->read_line(c.max)) {
            got.push_back(*line);
            // A read_line that never reports the end would loop for ever. Five lines too many are
            // enough to make the comparison below fail.
            if (got.size() > c.lines.size() + 5) break;
        }
        EXPECT_EQ(got, c.lines) << c.name;
    }
}

TEST_F(DosFileTest, OpeningFindsANameWithoutRegardToCase) {
    folder_.write("NAME.FMT", "format\r\n");
    fs::create_directory("sub");
    folder_.write("sub/DATA.DBF", "data");
    struct Open {
        const char* name;
        const char* content;  // nullptr: does not open
    };
    // Case is ignored but the length of a name is not: NAME.FM and NAME.FMTX both miss NAME.FMT. A
    // folder is not a file to open, and a missing folder or an empty name simply gives no file.
    const Open cases[] = {
        {"NAME.FMT", "format\n"},  {"NAME.fmt", "format\n"},     {"name.fmt", "format\n"},
        {"nAmE.FmT", "format\n"},  {"NAME.FM", nullptr},         {"NAME.FMTX", nullptr},
        {"OTHER.FMT", nullptr},    {"sub/data.dbf", "data"},     {"sub/DATA.DBF", "data"},
        {"sub", nullptr},          {"nosuch/DATA.DBF", nullptr}, {"", nullptr},
    };
    for (const auto& c : cases) {
        auto f = pc::DosFile::open_read(c.name, pc::FileMode::text);
        EXPECT_EQ(f.has_value(), c.content != nullptr) << c.name;
        if (f && c.content) {
            EXPECT_EQ(read_all(*f, 100), c.content) << c.name;
        }
        // dos_exists has to give the same answer as opening, also for the folder "sub".
        EXPECT_EQ(pc::dos_exists(c.name), c.content != nullptr) << c.name;
    }
}

TEST_F(DosFileTest, TheExactSpellingWinsWhenTwoExist) {
    // These are two separate files only where the file system itself tells case apart.
    folder_.write("a.txt", "lower");
    folder_.write("A.TXT", "upper");
    auto f = pc::DosFile::open_read("A.TXT", pc::FileMode::binary);
    ASSERT_TRUE(f);
    EXPECT_EQ(read_all(*f, 100), "upper");
}

// Creating under another case must empty and reuse the existing file and keep its spelling on
// disk. Only a name with no match, NEW.DAT, is made as given. The old contents are longer than the
// 5 new bytes, so a file that was not emptied would show a remainder.
TEST_F(DosFileTest, CreatingReusesTheFileThatExistsUnderAnotherCase) {
    folder_.write("NAME.scr", "old contents that are longer");
    fs::create_directory("sub");
    folder_.write("sub/Form.Dfd", "old");
    struct Create {
        const char* name;
        const char* dir;
        const char* on_disk;
    };
    const Create cases[] = {
        {"name.SCR", ".", "NAME.scr"},
        {"NAME.scr", ".", "NAME.scr"},
        {"sub/FORM.DFD", "sub", "Form.Dfd"},
        {"NEW.DAT", ".", "NEW.DAT"},
    };
    for (const auto& c : cases) {
        auto f = pc::DosFile::create(c.name, pc::FileMode::text);
        ASSERT_TRUE(f) << c.name;
        EXPECT_TRUE(f->write("new\n"));
        EXPECT_TRUE(f->close());
        EXPECT_EQ(folder_.read(std::string(c.dir) + "/" + c.on_disk), "new\r\n") << c.name;
    }
    // The listings prove that no second file appeared beside the old one under the spelling that
    // was asked for.
    EXPECT_EQ(listing(), (std::vector<std::string>{"NAME.scr", "NEW.DAT", "sub"}));
    EXPECT_EQ(listing("sub"), (std::vector<std::string>{"Form.Dfd"}));
}

TEST_F(DosFileTest, RemovingWithoutRegardToCase) {
    folder_.write("NAME.FMT", "x");
    EXPECT_TRUE(pc::dos_remove("name.fmt"));
    EXPECT_FALSE(pc::dos_exists("NAME.FMT"));
    // The second removal fails because the first one really took the file away.
    EXPECT_FALSE(pc::dos_remove("name.fmt"));
}

// Reading 3 bytes leaves the position at 3, "ab" then replaces the bytes at 3 and 4, and the next
// read goes on at 5 with "56789". Bytes the reader has fetched ahead must therefore not move the
// place of the write.
TEST_F(DosFileTest, ReadWriteSharesOnePosition) {
    folder_.write("REC.DAT", "0123456789");
    {
        auto f = pc::DosFile::open_read_write("rec.dat", pc::FileMode::binary);
        ASSERT_TRUE(f);
        std::array<std::uint8_t, 3> buf{};
        EXPECT_EQ(f->read(buf), 3u);
        EXPECT_TRUE(f->write("ab"));
        EXPECT_EQ(read_all(*f, 2), "56789");
        EXPECT_TRUE(f->close());
    }
    EXPECT_EQ(folder_.read("REC.DAT"), "012ab56789");
    {
        auto f = pc::DosFile::open_read_write("REC.DAT", pc::FileMode::text);
        ASSERT_TRUE(f);
        // Without the move to the end, the line feed would go over the first bytes of the file. It
        // is stored as CR LF, so text translation also holds for a file opened for reading and
        // writing.
        EXPECT_TRUE(f->seek_end());
        EXPECT_TRUE(f->write("\n"));
        EXPECT_TRUE(f->close());
    }
    EXPECT_EQ(folder_.read("REC.DAT"), "012ab56789\r\n");
}

struct FindCase {
    const char* pattern;
    std::vector<std::string> names;
};

// The search returns files only, so the folder ARCHIVE.DBF is left out, and names come back
// without their folder. Names that do not fit the DOS form are passed over: "my data.dbf" has a
// space, "customers_2023.dbf" has 14 characters before the dot, "A+B.DBF" has a plus sign.
// ABCDEFGH.DBF, with exactly 8, is found. Five question marks match Stock but not the four letters
// of CUST.
TEST_F(DosFileTest, DirectorySearch) {
    for (const char* n : {"CUST.DBF", "orders.dbf", "Stock.Dbf", "notes.txt", "DBF", "X.DBF.BAK", "CUST.NDXX",
                          "my data.dbf", "customers_2023.dbf", "A+B.DBF", "ABCDEFGH.DBF"})
        folder_.write(n, "");
    fs::create_directory("ARCHIVE.DBF");
    fs::create_directory("sub");
    folder_.write("sub/INNER.DBF", "");
    folder_.write("sub/inner.ndx", "");
    const FindCase cases[] = {
        {"*.DBF", {"ABCDEFGH.DBF", "CUST.DBF", "Stock.Dbf", "orders.dbf"}},
        {"*.dbf", {"ABCDEFGH.DBF", "CUST.DBF", "Stock.Dbf", "orders.dbf"}},
        {"C*.DBF", {"CUST.DBF"}},
        {"?????.DBF", {"Stock.Dbf"}},
        {"*.NDX", {}},
        {"sub/*.DBF", {"INNER.DBF"}},
        {"sub/*.NDX", {"inner.ndx"}},
        {"nosuch/*.DBF", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(pc::dos_find(c.pattern), c.names) << c.pattern;
}

// A full disk: the device that is always full.
TEST_F(DosFileTest, WriteErrorsOnAFullDiskAreReported) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    for (const pc::FileMode mode : {pc::FileMode::text, pc::FileMode::binary}) {
        auto f = pc::DosFile::create("/dev/full", mode);
        ASSERT_TRUE(f);
        // The failure must show in write itself and not first at close, so the bytes have to reach
        // the device before write returns.
        EXPECT_FALSE(f->write("abc\n"));
        EXPECT_TRUE(f->failed());
        EXPECT_FALSE(f->close());
    }
}

TEST_F(DosFileTest, WriteErrorsAtTheFileSizeLimitAreReported) {
    for (const pc::FileMode mode : {pc::FileMode::text, pc::FileMode::binary}) {
        // The limit must not reach the other tests, so it is set in a child.
        const auto report = testsupport::in_child([&] {
            testsupport::limit_file_size(1000);
            std::string r;
            if (auto f = pc::DosFile::create("BIG.DAT", mode)) {
                const std::string lines(400, '\n');  // 400 or 800 bytes on disk
                // `n` ends as the number of the first write that fails. In binary mode 400 and 800
                // bytes fit and 1200 do not, so it is 3. The bound of 5 ends the loop if no write
                // ever fails.
                int n = 1;
                while (n <= 5 && f->write(lines)) ++n;
                r += "write " + std::to_string(n) + " fails, ";
                // A failure sticks: even a single byte is refused afterwards, and close reports it
                // once more.
                r += f->write("x") ? "then one succeeds, " : "then all fail, ";
                r += f->close() ? "close succeeds" : "close fails";
            } else {
                r = "cannot create";
            }
            return r;
        });
        ASSERT_TRUE(report.has_value());
        // Text mode doubles the bytes: its second write already crosses the limit.
        EXPECT_EQ(*report, mode == pc::FileMode::text ? "write 2 fails, then all fail, close fails"
                                                     : "write 3 fails, then all fail, close fails");
        EXPECT_LE(fs::file_size("BIG.DAT"), 1000u);
    }
}

// A failed read gives 0 bytes just as an end of file does, so only failed() and close tell a
// damaged file from a short one. Opening still succeeds here.
TEST_F(DosFileTest, AReadErrorIsNoEndOfFile) {
    if (!testsupport::read_errors_available()) GTEST_SKIP() << "no file here fails to read";
    fs::create_symlink(testsupport::kUnreadableFile, "BAD.DAT");
    for (const pc::FileMode mode : {pc::FileMode::text, pc::FileMode::binary}) {
        auto f = pc::DosFile::open_read("BAD.DAT", mode);
        ASSERT_TRUE(f);
        std::array<std::uint8_t, 16> buf{};
        EXPECT_EQ(f->read(buf), 0u);
        EXPECT_TRUE(f->failed());
        EXPECT_FALSE(f->close());
    }
}

TEST_F(DosFileTest, WritingAFileOpenForReadingFails) {
    folder_.write("IN.TXT", "abc");
    auto f = pc::DosFile::open_read("IN.TXT", pc::FileMode::binary);
    ASSERT_TRUE(f);
    EXPECT_FALSE(f->write("x"));
    // The refused write counts as a failure of the file, so close returns false although nothing
    // was lost on disk.
    EXPECT_FALSE(f->close());
    EXPECT_EQ(folder_.read("IN.TXT"), "abc");
}

// The descriptor that is open on `path`, and whether it is close-on-exec.
std::optional<bool> close_on_exec(const fs::path& path) {
    // The links in /proc/self/fd hold resolved absolute paths, so the wanted path is resolved the
    // same way before comparing.
    const fs::path want = fs::canonical(path);
    for (const auto& e : fs::directory_iterator("/proc/self/fd")) {
        std::error_code ec;
        const fs::path target = fs::read_symlink(e.path(), ec);
        // An entry whose link cannot be read is passed over. Pipes and other descriptors have
        // targets that do not equal the wanted path.
        if (ec || target != want) continue;
        const int flags = ::fcntl(std::stoi(e.path().filename().string()), F_GETFD);
        return flags >= 0 && (flags & FD_CLOEXEC) != 0;
    }
    // An empty result is not equal to `true`, so a file that is not open fails the test instead of
    // passing unnoticed.
    return std::nullopt;
}

// All three files stay open during the checks, as /proc lists open descriptors only. Each way of
// opening is tried, since each has to set the flag.
TEST_F(DosFileTest, DescriptorsAreNotInheritedByCommands) {
    folder_.write("R.TXT", "r");
    folder_.write("RW.TXT", "rw");
    auto r = pc::DosFile::open_read("r.txt", pc::FileMode::text);
    auto rw = pc::DosFile::open_read_write("rw.txt", pc::FileMode::text);
    auto c = pc::DosFile::create("C.TXT", pc::FileMode::text);
    ASSERT_TRUE(r && rw && c);
    EXPECT_EQ(close_on_exec("R.TXT"), true);
    EXPECT_EQ(close_on_exec("RW.TXT"), true);
    EXPECT_EQ(close_on_exec("C.TXT"), true);
}

}  // namespace
