// The rescue copy: the first free of its names, never one replaced, beside the work or
// else in the user's state folder, and the line that says where it went or why it
// could not go anywhere.
#include "pc/rescue_copy.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "common/child.h"
#include "common/temp_folder.h"

namespace {

namespace fs = std::filesystem;

using namespace std::string_view_literals;
// The sv suffix keeps all ten bytes. Made from a plain literal, the view would end at the zero
// after "copy", and a writer that stopped there would go unnoticed.
constexpr std::string_view kBytes = "copy\0bytes"sv;

// Fills the storage handed to it and returns how many bytes count. The storage must hold at least
// the ten bytes of kBytes, as nothing is checked here.
std::size_t fill_bytes(std::span<std::uint8_t> out) noexcept {
    std::copy(kBytes.begin(), kBytes.end(), out.begin());
    return kBytes.size();
}

// A length of zero means there is nothing to save, so no file is made and no line is written.
std::size_t fill_nothing(std::span<std::uint8_t>) noexcept { return 0; }

// What report_rescue_copy writes, read back through a pipe.
std::string report() {
    int fds[2];
    if (::pipe(fds) != 0) return "(no pipe)";
    // The line is written before anything reads, so it has to fit in the pipe's buffer. The write
    // end is closed next, or the read loop below would wait for ever instead of meeting the end.
    pc::report_rescue_copy(fds[1]);
    ::close(fds[1]);
    std::string text;
    char buf[512];
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<std::size_t>(n));
    ::close(fds[0]);
    return text;
}

// A folder of its own for the state folder, named by XDG_STATE_HOME while it lives.
class StateHome {
public:
    StateHome() {
        char name[] = "/tmp/rescue-state-XXXXXX";
        // mkdtemp puts the real name into the array itself. If it fails, a path that is not there
        // makes the tests fail rather than write elsewhere.
        path_ = ::mkdtemp(name) != nullptr ? name : "/nonexistent";
        ::setenv("XDG_STATE_HOME", path_.c_str(), 1);
    }
    // Unsets the variable instead of restoring an earlier value, so after an inner StateHome ends
    // the outer one's folder is no longer named either.
    ~StateHome() {
        ::unsetenv("XDG_STATE_HOME");
        // The error is taken as a code because a destructor must not throw.
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    const std::string& path() const { return path_; }
    // Only the path above is made here. This subfolder is missing until a test or the rescue code
    // creates it.
    std::string folder() const { return path_ + "/textpainter"; }
    // What the state folder holds, sorted.
    std::vector<std::string> names() const {
        std::vector<std::string> v;
        // With an error code a missing folder gives an empty list instead of an exception.
        std::error_code ignored;
        for (const auto& e : fs::directory_iterator(folder(), ignored)) v.push_back(e.path().filename().string());
        std::sort(v.begin(), v.end());
        return v;
    }

private:
    std::string path_;
};

// Takes a full path, for files outside the temporary folder. A file that cannot be opened reads as
// empty, and the length from fread keeps zero bytes in the text.
std::string read_file(const std::string& path) {
    std::string text;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        char buf[512];
        for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) text.append(buf, n);
        std::fclose(f);
    }
    return text;
}

// Gives a test an empty state folder and an empty work folder. Bare names such as "W.save" fall in
// the newest living TempFolder, so a test that makes one of its own moves the work there.
class RescueCopy : public ::testing::Test {
protected:
    StateHome state;
    testsupport::TempFolder folder;

    std::vector<std::string> entries() const { return folder.names(); }
    // The copy kept and written, as at an end.
    std::string end_with(std::string_view stem, pc::RescueFill fill = fill_bytes) {
        // The order matters: keep only registers the names, the wording and the fill function,
        // write calls for the bytes and makes the file, and report tells how that went.
        EXPECT_TRUE(pc::keep_rescue_copy(stem, ".vrm", "prog: the work", fill));
        pc::write_rescue_copy();
        return report();
    }
    // The kept copy belongs to the process and not to the fixture, so without this it would still
    // be there for the next test.
    void TearDown() override { pc::drop_rescue_copy(); }
};

TEST_F(RescueCopy, TheFirstFreeNameTakesTheBytes) {
    struct Case {
        std::vector<std::string> there;  // existing files
        std::string want;
    };
    // The plain name is tried first, then .1 to .9. A taken .1 does not matter while the plain
    // name is free, and the last row leaves only the final name.
    const Case cases[] = {
        {{}, "W.save.vrm"},
        {{"W.save.vrm"}, "W.save.1.vrm"},
        {{"W.save.vrm", "W.save.1.vrm", "W.save.2.vrm"}, "W.save.3.vrm"},
        {{"W.save.1.vrm"}, "W.save.vrm"},
        {{"W.save.vrm", "W.save.1.vrm", "W.save.2.vrm", "W.save.3.vrm", "W.save.4.vrm", "W.save.5.vrm", "W.save.6.vrm",
          "W.save.7.vrm", "W.save.8.vrm"},
         "W.save.9.vrm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.want);
        // A new folder for each round, so that files of an earlier case do not count as taken
        // names.
        testsupport::TempFolder here;
        for (const std::string& name : c.there) here.write(name, "old " + name);
        EXPECT_EQ(end_with("W.save"), "prog: the work was saved in " + c.want + "\n");
        EXPECT_EQ(pc::rescue_copy_written(), c.want);
        EXPECT_EQ(here.read(c.want), kBytes);
        for (const std::string& name : c.there) EXPECT_EQ(here.read(name), "old " + name) << "never replaced";
    }
}

constexpr std::string_view kCompanion = "{\"fields\": []}";
// The span points into a constant that lives as long as the program, so it stays valid after the
// call.
std::span<const std::uint8_t> companion_bytes() noexcept {
    return {reinterpret_cast<const std::uint8_t*>(kCompanion.data()), kCompanion.size()};
}
std::span<const std::uint8_t> no_companion() noexcept { return {}; }

TEST_F(RescueCopy, ACompanionGoesBesideItUnderAFreeNameOfItsOwn) {
    struct Case {
        std::vector<std::string> there;
        std::string want, want_companion;
    };
    // Work and companion share one number. In the second case W.save.vrm is free but W.save.fields
    // is not, so both move on to .1; in the third .vrm blocks the plain pair and .1.fields the
    // next, which leaves .2.
    const Case cases[] = {
        {{}, "W.save.vrm", "W.save.fields"},
        {{"W.save.fields"}, "W.save.1.vrm", "W.save.1.fields"},
        {{"W.save.vrm", "W.save.1.fields"}, "W.save.2.vrm", "W.save.2.fields"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.want);
        testsupport::TempFolder here;
        for (const std::string& name : c.there) here.write(name, "old " + name);
        ASSERT_TRUE(pc::keep_rescue_copy("W.save", ".vrm", "prog: the work", fill_bytes, ".fields", companion_bytes));
        pc::write_rescue_copy();
        EXPECT_EQ(report(), "prog: the work was saved in " + c.want + " and " + c.want_companion + "\n");
        EXPECT_EQ(here.read(c.want), kBytes);
        EXPECT_EQ(here.read(c.want_companion), kCompanion);
        EXPECT_EQ(pc::rescue_companion_written(), c.want_companion);
        for (const std::string& name : c.there) EXPECT_EQ(here.read(name), "old " + name) << "never replaced";
        // The names a failed companion left taken are free again.
        EXPECT_EQ(here.names().size(), c.there.size() + 2);
        // Ends this round's copy before the next one is kept.
        pc::drop_rescue_copy();
    }
    // A companion with nothing to say is no file.
    ASSERT_TRUE(pc::keep_rescue_copy("W.save", ".vrm", "prog: the work", fill_bytes, ".fields", no_companion));
    pc::write_rescue_copy();
    EXPECT_EQ(report(), "prog: the work was saved in W.save.vrm\n");
    // The rounds above wrote into folders of their own, so this one holds just the last copy.
    EXPECT_EQ(entries(), std::vector<std::string>{"W.save.vrm"});
}

TEST_F(RescueCopy, ALinkByTheNameIsNeverWrittenThrough) {
    folder.write("target", "kept");
    ASSERT_EQ(::symlink("target", "W.save.vrm"), 0);
    // A dangling link. A check that follows links would call this name free, and creating the file
    // through it would make "nowhere".
    ASSERT_EQ(::symlink("nowhere", "W.save.1.vrm"), 0);
    EXPECT_EQ(end_with("W.save"), "prog: the work was saved in W.save.2.vrm\n");
    EXPECT_EQ(folder.read("target"), "kept");
    EXPECT_FALSE(fs::exists("nowhere"));
    EXPECT_EQ(folder.read("W.save.2.vrm"), kBytes);
}

// The ten names tried in one folder, so creating them all leaves no place for a copy.
std::vector<std::string> every_name(const std::string& stem) {
    std::vector<std::string> names = {stem + ".vrm"};
    for (int i = 1; i <= 9; ++i) names.push_back(stem + "." + std::to_string(i) + ".vrm");
    std::sort(names.begin(), names.end());
    return names;
}

// Where the work is cannot take the copy: the state folder does, made when missing, and
// the line names it and says why not beside the work.
TEST_F(RescueCopy, WhatCannotGoBesideTheWorkGoesToTheStateFolder) {
    struct Case {
        const char* name;
        std::string stem;
        bool names_taken;  // every name beside the work exists
        std::string why;
    };
    // A system error is told for the first name alone, while running out of names is told as the
    // whole range.
    const Case cases[] = {
        {"a folder that is not there", "missing/W.save", false, "missing/W.save.vrm: No such file or directory"},
        {"every name taken", "W.save", true, "W.save.vrm and W.save.1.vrm to W.save.9.vrm all exist"},
        {"a file where the folder would be", "file/W.save", false, "file/W.save.vrm: Not a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Hides the fixture's state folder with one not yet used, so each round also shows that
        // the missing subfolder gets made.
        StateHome home;
        testsupport::TempFolder here;
        here.write("file", "a file");
        if (c.names_taken)
            for (const std::string& name : every_name("W.save")) here.write(name, "old");
        const std::string want = home.folder() + "/W.save.vrm";
        EXPECT_EQ(end_with(c.stem), "prog: the work was saved in " + want + " (" + c.why + ")\n");
        EXPECT_EQ(pc::rescue_copy_written(), want);
        EXPECT_EQ(read_file(want), kBytes);
        struct stat st {};
        ASSERT_EQ(::stat(home.folder().c_str(), &st), 0);
        // The mask drops the file type bits and leaves the permissions: all for the owner, none
        // for group or others.
        EXPECT_EQ(st.st_mode & 0777, 0700u) << "the state folder is the user's alone";
        if (c.names_taken) {
            for (const std::string& name : every_name("W.save")) EXPECT_EQ(here.read(name), "old") << "never replaced";
        }
    }
}

TEST_F(RescueCopy, TheStateFolderTakesItsOwnNextFreeName) {
    fs::create_directories(state.folder());
    for (const std::string& name : every_name("W.save")) {
        // Leaves one gap. The search in the state folder starts again at the plain name and stops
        // at .4, whatever was tried beside the work.
        if (name == "W.save.4.vrm") continue;
        std::FILE* f = std::fopen((state.folder() + "/" + name).c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fclose(f);
    }
    // Only the last part of the stem is used here: "missing/W.save" becomes W.save.4.vrm directly
    // in the state folder.
    EXPECT_EQ(end_with("missing/W.save"), "prog: the work was saved in " + state.folder() +
                                              "/W.save.4.vrm (missing/W.save.vrm: No such file or directory)\n");
    EXPECT_EQ(read_file(state.folder() + "/W.save.4.vrm"), kBytes);
}

// Only when the state folder fails too is the work lost, and the line says why, for
// both places.
TEST_F(RescueCopy, WhenBothPlacesFailTheLineSaysWhyForEach) {
    // A plain file named as the state home, so that no folder can be made below it.
    folder.write("not-a-folder", "a file");
    const std::string file = folder.path() + "/not-a-folder";
    struct Case {
        const char* name;
        const char* xdg;   // XDG_STATE_HOME, nullptr: unset
        const char* home;  // HOME, nullptr: unset
        std::string why;   // for the state folder
    };
    const Case cases[] = {
        {"the state folder cannot be made", file.c_str(), nullptr, file + "/textpainter: Not a directory"},
        {"no folder named", nullptr, nullptr, "no state folder, as neither XDG_STATE_HOME nor HOME is set"},
        {"relative folders count as none", "state", "home", "no state folder, as neither XDG_STATE_HOME nor HOME is set"},
    };
    const char* const home = std::getenv("HOME");
    // Copied, because the pointer from getenv may not outlive the setenv calls below.
    const std::string kept_home = home != nullptr ? home : "";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.xdg) ::setenv("XDG_STATE_HOME", c.xdg, 1);
        else ::unsetenv("XDG_STATE_HOME");
        if (c.home) ::setenv("HOME", c.home, 1);
        else ::unsetenv("HOME");
        const std::string said = end_with("missing/W.save");
        // HOME is put back before the checks, so a failed one cannot leave the changed value
        // behind.
        if (home != nullptr) ::setenv("HOME", kept_home.c_str(), 1);
        EXPECT_EQ(said, "prog: the work could not be saved: missing/W.save.vrm: No such file or directory; " + c.why + "\n");
        EXPECT_EQ(pc::rescue_copy_written(), "");
    }
    // Neither "state" nor "home" was created: a relative value is not tried against the current
    // folder.
    EXPECT_EQ(entries(), std::vector<std::string>{"not-a-folder"});
}

TEST_F(RescueCopy, ACopyThatCannotBeWrittenWholeIsRemovedInEitherPlace) {
    // A full disk, as the writer meets it.
    const auto said = testsupport::in_child([&] {
        // Four bytes are fewer than the ten of the copy, so the file can be created but not
        // finished.
        testsupport::limit_file_size(4);
        return end_with("W.save");
    });
    EXPECT_EQ(said, "prog: the work could not be saved: W.save.vrm: File too large; " + state.folder() +
                        "/W.save.vrm: File too large\n");
    // The names were taken before the write failed, so empty lists here mean that the partial
    // files were deleted again.
    EXPECT_EQ(entries(), std::vector<std::string>{});
    EXPECT_EQ(state.names(), std::vector<std::string>{});
}

TEST(RescueStateFolder, XdgStateHomeElseHome) {
    struct Case {
        const char* xdg;
        const char* home;
        std::string want;
    };
    // An empty or relative XDG_STATE_HOME counts as unset and HOME is used. Without an absolute
    // HOME either, the result is empty, which stands for no folder.
    const Case cases[] = {
        {"/x/state", "/home/u", "/x/state/textpainter"},
        {nullptr, "/home/u", "/home/u/.local/state/textpainter"},
        {"", "/home/u", "/home/u/.local/state/textpainter"},
        {"relative", "/home/u", "/home/u/.local/state/textpainter"},
        {nullptr, nullptr, ""},
        {nullptr, "relative", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pc::rescue_state_folder(c.xdg, c.home), c.want) << (c.xdg ? c.xdg : "unset") << ", " << (c.home ? c.home : "unset");
}

TEST_F(RescueCopy, NothingUnsavedOrNothingKeptWritesNothing) {
    // Keeping still succeeds, as the fill function's zero is only seen when the copy is written.
    EXPECT_EQ(end_with("W.save", fill_nothing), "");
    ASSERT_TRUE(pc::keep_rescue_copy("W.save", ".vrm", "prog: the work", fill_bytes));
    pc::drop_rescue_copy();
    pc::write_rescue_copy();
    EXPECT_EQ(report(), "");
    EXPECT_EQ(entries(), std::vector<std::string>{});
}

TEST_F(RescueCopy, WrittenOnceAndInAFolderOfTheName) {
    fs::create_directory("sub");
    EXPECT_EQ(end_with("sub/W.save"), "prog: the work was saved in sub/W.save.vrm\n");
    pc::write_rescue_copy();  // a signal after the end's own copy
    EXPECT_EQ(entries(), std::vector<std::string>{"sub"});
    // A second copy would have found the first name taken and used this one.
    EXPECT_FALSE(fs::exists("sub/W.save.1.vrm"));
}

TEST_F(RescueCopy, NamesTooLongForTheStorageAreRefused) {
    // The stem alone is 5000 bytes. A refused copy leaves nothing kept, so the write and the
    // report that follow do nothing.
    EXPECT_FALSE(pc::keep_rescue_copy(std::string(5000, 'a'), ".vrm", "prog: the work", fill_bytes));
    pc::write_rescue_copy();
    EXPECT_EQ(report(), "");
}

}  // namespace
