/*
 * Runs vrmconv inside the test process and checks its exit status, its error text and the files it
 * leaves. Each conversion goes through convert, which sets up a new scripted host and machine, so
 * nothing but the files carries over from one to the next. File names are relative, so the tests
 * need the fixture's folder to be the current one.
 */
#include "vrmconv/vrmconv.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "host/scripted_host.h"
#include "pc/machine.h"
#include "pc/run.h"
#include "common/child.h"
#include "common/temp_folder.h"

namespace {

// A successful conversion puts these six bytes before the cells, even when the old image is empty.
const std::string kHeader = std::string("\x01\x01\x50\x01\x18\x07", 6);

pc::Outcome convert(const std::vector<std::string>& words) {
    host::ScriptedHost host;
    pc::Machine machine(host);
    return pc::run_program(machine, [&] { vrmconv::vrmconv(words); });
}

// Cells that hold every byte value, CR, LF and 1Ah first.
std::string old_image(std::size_t size) {
    std::string cells;
    // 7 and 256 share no factor, so any 256 cells in a row after the first three hold all values
    // once. The first three are bytes that text handling could change or stop at.
    for (std::size_t i = 0; i < size; ++i) cells += static_cast<char>(i < 3 ? "\r\n\x1a"[i] : (i * 7 + 3) % 256);
    return cells;
}

class Convert : public ::testing::Test {
protected:
    testsupport::TempFolder folder;
};

TEST_F(Convert, TheHeaderThenAtMost4096BytesUnchanged) {
    // Sizes from empty to past the limit: 5000 must give 6 + 4096 = 4102 bytes, with the last 904
    // cells dropped.
    for (const std::size_t size : {0UL, 3840UL, 4000UL, 4096UL, 5000UL}) {
        const std::string cells = old_image(size);
        folder.write("OLD.VRM", cells);
        const pc::Outcome out = convert({"OLD"});
        EXPECT_EQ(out.status, 0) << size;
        EXPECT_EQ(out.stderr_text, "") << size;
        EXPECT_EQ(folder.read("OLD.NEW"), kHeader + cells.substr(0, 4096)) << size;
        EXPECT_EQ(folder.read("OLD.VRM"), cells) << size;
    }
}

TEST_F(Convert, AnExistingResultIsReplaced) {
    // Longer than the new result of 8 bytes, so any old tail left behind would show. The extra
    // words must have no effect.
    folder.write("OLD.NEW", std::string(5000, 'x'));
    folder.write("OLD.VRM", "AB");
    EXPECT_EQ(convert({"OLD", "more", "words"}).status, 0);
    EXPECT_EQ(folder.read("OLD.NEW"), kHeader + "AB");
}

TEST_F(Convert, NamesAreMatchedWithoutRegardToCase) {
    folder.write("old.vrm", "CD");
    folder.write("old.new", "stale");
    EXPECT_EQ(convert({"old"}).status, 0);
    EXPECT_EQ(folder.read("old.new"), kHeader + "CD");
    // Where the file system ignores case, old.NEW is the same file as old.new; elsewhere it must
    // not exist. equivalent runs only once exists has said yes.
    EXPECT_FALSE(std::filesystem::exists("old.NEW") && !std::filesystem::equivalent("old.NEW", "old.new"));
}

struct FatalCase {
    const char* name;
    std::vector<std::string> words;
    std::string stderr_text;
};

TEST_F(Convert, FatalErrors) {
    // The last case has no old image either, yet the error is about creating: the result is
    // created before the old image is read.
    const FatalCase cases[] = {
        {"no word", {}, "\nABORT:- \nNO FILE SPECIFIED  \n"},
        {"an empty word", {""}, "\nABORT:- \nNO FILE SPECIFIED  \n"},
        {"no old image", {"GONE"}, "\nABORT:- \nERROR READING <GONE.VRM> \n"},
        {"the result cannot be created", {"sub/none/GONE"}, "\nABORT:- \nERROR CREATING <sub/none/GONE.NEW> \n"},
    };
    for (const auto& c : cases) {
        const pc::Outcome out = convert(c.words);
        EXPECT_EQ(out.status, 255) << c.name;
        EXPECT_EQ(out.stderr_text, c.stderr_text) << c.name;
    }
}

// The same order seen from the files: the result exists by the time reading fails, and not even
// the header has been written.
TEST_F(Convert, AMissingOldImageLeavesAnEmptyResult) {
    convert({"GONE"});
    EXPECT_TRUE(std::filesystem::exists("GONE.NEW"));
    EXPECT_EQ(folder.read("GONE.NEW"), "");
}

TEST_F(Convert, NoWordCreatesNoFile) {
    // With an empty name this file would be found as the old image, so only the check for a word
    // keeps .NEW from being made.
    folder.write(".VRM", "AB");
    convert({});
    EXPECT_FALSE(std::filesystem::exists(".NEW"));
}

// A full disk, shown by a file-size limit in a child process so the limit stays there.
TEST_F(Convert, AFailedWriteIsAFailure) {
    folder.write("BIG.VRM", old_image(3840));
    // The full result would be 6 + 3840 = 3846 bytes. The limit stops it at 1000, and the cut file
    // stays on disk.
    const testsupport::ChildOutcome out = testsupport::run_with_file_limit(1000, [&] { return convert({"BIG"}); });
    // The status means something only if the child ended by exiting.
    ASSERT_TRUE(out.exited);
    EXPECT_EQ(out.status, 255);
    EXPECT_EQ(out.stderr_text, "\nABORT:- \nERROR WRITING <BIG.NEW> \n");
    EXPECT_EQ(std::filesystem::file_size("BIG.NEW"), 1000U);
}

}  // namespace
