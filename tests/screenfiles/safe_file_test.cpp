// Files replaced whole or not at all.
#include "pc/safe_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "common/child.h"
#include "common/temp_folder.h"
#include "pc/temp_files.h"

namespace {

namespace fs = std::filesystem;
using testsupport::in_child;

// Checks that pc::SafeFile puts new content in place in one step: it collects in a temporary file
// beside the target and takes the target's name at commit. Without a commit, after a failed write
// or without the needed rights, the old file must stay as it was. The tests use names relative to
// a fresh folder and compare its whole listing, so a leftover temporary file shows up. Where a
// test limits file size or gives up rights, that part runs in a child process which sends back a
// string to compare.
class SafeFileTest : public ::testing::Test {
protected:
    testsupport::TempFolder folder;

    // The expected lists are in byte order, so a temporary file's leading dot sorts first and
    // capitals come before small letters.
    std::vector<std::string> entries() const { return folder.names(); }
    static mode_t mode_of(const std::string& name) {
        struct stat st {};
        ::lstat(name.c_str(), &st);
        // The mask drops the file type bits, so the result compares directly with an octal mode
        // such as 0640.
        return st.st_mode & 07777;
    }
};

TEST_F(SafeFileTest, ANewFileAppearsOnlyAtCommit) {
    // The mask is in force only around create, so the mode has to be settled there and not at
    // commit: 0666 less 027 gives the 0640 expected below.
    const mode_t old_mask = ::umask(027);
    auto f = pc::SafeFile::create("NEW.txt", pc::FileMode::text);
    ::umask(old_mask);
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->write("a\nb\n"));
    const auto during = entries();
    ASSERT_EQ(during.size(), 1u);
    EXPECT_EQ(during[0].rfind(".NEW.txt.", 0), 0u) << during[0] << ": the new content waits beside the target";
    EXPECT_TRUE(f->commit());
    EXPECT_EQ(entries(), std::vector<std::string>{"NEW.txt"});
    // Text mode turns each LF into CR LF, so the 4 bytes written become 6.
    EXPECT_EQ(folder.read("NEW.txt"), "a\r\nb\r\n");
    EXPECT_EQ(mode_of("NEW.txt"), 0640u) << "a new file takes the umask, as one made by open would";
    EXPECT_FALSE(f->commit()) << "only once";
}

TEST_F(SafeFileTest, AReplacedFileKeepsItsSpellingModeAndOwner) {
    folder.write("demo.SCR", "old");
    // 0604 is not what the usual umasks give a new file, so finding it afterwards means the mode
    // was taken from the old file.
    ASSERT_EQ(::chmod("demo.SCR", 0604), 0);
    // Giving a file to another owner takes root, so an ordinary user's run leaves the owner out.
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::chown("demo.SCR", 65534, 65534), 0);
    }
    auto f = pc::SafeFile::create("DEMO.scr", pc::FileMode::binary);
    ASSERT_TRUE(f);
    // The name is matched without regard to case, and the spelling already on disk wins.
    EXPECT_EQ(f->target(), "demo.SCR");
    f->write("new\n");
    ASSERT_TRUE(f->commit());
    EXPECT_EQ(entries(), std::vector<std::string>{"demo.SCR"});
    EXPECT_EQ(folder.read("demo.SCR"), "new\n");
    EXPECT_EQ(mode_of("demo.SCR"), 0604u);
    if (root) {
        struct stat st {};
        ::stat("demo.SCR", &st);
        EXPECT_EQ(st.st_uid, 65534u);
        EXPECT_EQ(st.st_gid, 65534u);
    }
}

TEST_F(SafeFileTest, DroppedWithoutCommitNothingChanges) {
    folder.write("KEEP.vrm", "old bytes");
    {
        auto f = pc::SafeFile::create("KEEP.vrm", pc::FileMode::binary);
        ASSERT_TRUE(f);
        // Leaving the block destroys f without a commit, which has to remove the temporary file
        // and leave KEEP.vrm alone.
        f->write("half of the new");
    }
    {
        // With no old file under the name, dropping it must not leave even an empty one.
        auto gone = pc::SafeFile::create("NEVER.vrm", pc::FileMode::binary);
        ASSERT_TRUE(gone);
    }
    EXPECT_EQ(entries(), std::vector<std::string>{"KEEP.vrm"});
    EXPECT_EQ(folder.read("KEEP.vrm"), "old bytes");
}

TEST_F(SafeFileTest, AppendingKeepsTheOldBytesAsTheyAre) {
    // The length is given because the string holds a NUL: x, CR, LF, y, LF, 1Ah, NUL, z make 8
    // bytes.
    const std::string old("x\r\ny\n\x1a\0z", 8);
    folder.write("Old.Scr", old);
    auto f = pc::SafeFile::append("OLD.scr", pc::FileMode::text);
    ASSERT_TRUE(f);
    f->write("new\n");
    ASSERT_TRUE(f->commit());
    // Only the added text is translated. The old lone LF stays single, and neither 1Ah nor NUL
    // cuts the old content short.
    EXPECT_EQ(folder.read("Old.Scr"), old + "new\r\n");
    EXPECT_EQ(entries(), std::vector<std::string>{"Old.Scr"});
}

TEST_F(SafeFileTest, OnlyOrdinaryFilesAreReplaced) {
    fs::create_directory("DIR.dat");
    EXPECT_FALSE(pc::SafeFile::create("DIR.dat", pc::FileMode::text));
    EXPECT_FALSE(pc::SafeFile::append("DIR.dat", pc::FileMode::text));
    EXPECT_FALSE(pc::SafeFile::append("MISSING.scr", pc::FileMode::text)) << "nothing to append to";
    EXPECT_FALSE(pc::dos_can_write("DIR.dat"));
    EXPECT_FALSE(pc::dos_can_write("MISSING.scr"));
    EXPECT_FALSE(pc::SafeFile::can_create("DIR.dat"));
    EXPECT_FALSE(pc::SafeFile::can_append("DIR.dat"));
    EXPECT_FALSE(pc::SafeFile::can_append("MISSING.scr"));
    EXPECT_TRUE(pc::SafeFile::can_create("MISSING.scr"));
    EXPECT_EQ(entries(), std::vector<std::string>{"DIR.dat"}) << "asking makes nothing";
}

// What an ending signal's handler does: the temporary files of the moment go, and
// nothing else, not even a file that later takes a committed one's old name.
TEST_F(SafeFileTest, AnEndingSignalsHandlerRemovesOnlyThePresentTemporaryFiles) {
    folder.write("OLD.scr", "old");
    auto open = pc::SafeFile::append("OLD.scr", pc::FileMode::text);
    auto fresh = pc::SafeFile::create("NEW.vrm", pc::FileMode::binary);
    auto done = pc::SafeFile::create("DONE.dfd", pc::FileMode::text);
    ASSERT_TRUE(open && fresh && done);
    // OLD.scr and three temporary files: appending works on a temporary file too.
    ASSERT_EQ(entries().size(), 4u);
    const std::vector<std::string> before = entries();
    ASSERT_TRUE(done->commit());
    std::string done_temp;  // the committed file's temporary name, in use no more
    for (const auto& name : before)
        if (name.starts_with(".DONE.dfd.")) done_temp = name;
    ASSERT_FALSE(done_temp.empty());
    // Commit has to take the temporary name off the list of files to remove, or this stranger's
    // file would be deleted below.
    folder.write(done_temp, "another program's");

    pc::remove_temp_files();
    EXPECT_EQ(entries(), (std::vector<std::string>{done_temp, "DONE.dfd", "OLD.scr"}));
    EXPECT_EQ(folder.read("OLD.scr"), "old");
    EXPECT_FALSE(open->commit()) << "its content is gone";
    EXPECT_EQ(folder.read("OLD.scr"), "old");
}

TEST_F(SafeFileTest, ALinkIsWrittenThrough) {
    folder.write("real.txt", "old");
    fs::create_symlink("real.txt", "link.txt");
    auto f = pc::SafeFile::create("LINK.TXT", pc::FileMode::binary);
    ASSERT_TRUE(f);
    f->write("new");
    ASSERT_TRUE(f->commit());
    // A rename onto the link's own name would have put an ordinary file in its place and left
    // real.txt with the old content.
    EXPECT_TRUE(fs::is_symlink("link.txt"));
    EXPECT_EQ(folder.read("real.txt"), "new");
    EXPECT_EQ(entries(), (std::vector<std::string>{"link.txt", "real.txt"}));
}

TEST_F(SafeFileTest, AFailedWriteLeavesTheOldFileAndNothingElse) {
    const std::string old(600, 'o');
    const std::string big(2000, 'n');
    for (const bool appending : {false, true}) {
        folder.write("OLD.bin", old);
        const auto report = in_child([&] {
            // The 600 old bytes fit under the limit and the 2000 new ones do not, so in both modes
            // the file gets made and it is the write that fails.
            testsupport::limit_file_size(1000);
            auto f = appending ? pc::SafeFile::append("OLD.bin", pc::FileMode::binary)
                               : pc::SafeFile::create("OLD.bin", pc::FileMode::binary);
            if (!f) return std::string("not made");
            const bool wrote = f->write(big);
            // After one failed write even a single byte is refused, so a commit cannot put content
            // with a gap in place.
            const bool then = f->write("x");
            return std::string(wrote ? "written" : "write fails") + (then ? ", then written" : ", then fails") +
                   (f->commit() ? ", committed" : ", not committed");
        });
        ASSERT_TRUE(report) << appending;
        EXPECT_EQ(*report, "write fails, then fails, not committed") << appending;
        EXPECT_EQ(folder.read("OLD.bin"), old) << appending;
        EXPECT_EQ(entries(), std::vector<std::string>{"OLD.bin"}) << appending;
    }
}

TEST_F(SafeFileTest, WithoutTheRightToWriteNothingIsMade) {
    folder.write("RO.txt", "read only");
    ASSERT_EQ(::chmod("RO.txt", 0444), 0);
    // With the outer folder open to everyone, the refusals below come from RO.txt's own mode and
    // from the closed folder.
    ASSERT_EQ(::chmod(folder.path().c_str(), 0777), 0);
    // A closed folder: even a file anyone may write cannot be replaced by rename there.
    fs::create_directory("closed");
    folder.write("closed/RW.txt", "writable");
    ASSERT_EQ(::chmod("closed/RW.txt", 0666), 0);
    ASSERT_EQ(::chmod("closed", 0555), 0);
    const auto report = in_child([] {
        if (!testsupport::become_unprivileged()) return std::string("no user");
        std::string r;
        // Asked beforehand, the answers are those that making the files gives.
        for (const char* name : {"RO.txt", "closed/RW.txt", "closed/NEW.txt", "OPEN.txt"}) {
            r += pc::SafeFile::can_create(name) ? "c" : "-";
            r += pc::SafeFile::can_append(name) ? "a " : "- ";
        }
        r += pc::dos_can_write("RO.txt") ? "RO writable; " : "RO refused; ";
        r += pc::SafeFile::create("RO.txt", pc::FileMode::text) ? "RO replaced; " : "RO kept; ";
        r += pc::SafeFile::append("RO.txt", pc::FileMode::text) ? "RO appended; " : "RO kept; ";
        r += pc::dos_can_write("closed/RW.txt") ? "RW writable; " : "RW refused; ";
        r += pc::SafeFile::create("closed/RW.txt", pc::FileMode::text) ? "RW replaced; " : "RW kept; ";
        r += pc::SafeFile::append("closed/RW.txt", pc::FileMode::text) ? "RW appended; " : "RW kept; ";
        r += pc::SafeFile::create("closed/NEW.txt", pc::FileMode::text) ? "NEW made" : "NEW not made";
        return r;
    });
    ASSERT_TRUE(report);
    if (*report == "no user") GTEST_SKIP() << "cannot change to an unprivileged user here";
    // The pairs stand for RO.txt, RW.txt, NEW.txt and OPEN.txt in turn. OPEN.txt gets "c-": it
    // could be made, but there is nothing to append to. RW.txt is writable and still kept, because
    // replacing it needs a new name in its folder.
    EXPECT_EQ(*report, "-- -- -- c- RO refused; RO kept; RO kept; RW writable; RW kept; RW kept; NEW not made");
    EXPECT_EQ(entries(), (std::vector<std::string>{"RO.txt", "closed"}));
    EXPECT_EQ(folder.read("RO.txt"), "read only");
    EXPECT_EQ(folder.read("closed/RW.txt"), "writable");
    EXPECT_FALSE(fs::exists("closed/NEW.txt"));
    // One entry, RW.txt itself, so the refused attempts left no temporary file there either.
    EXPECT_EQ(std::distance(fs::directory_iterator("closed"), fs::directory_iterator()), 1);
}

}  // namespace
