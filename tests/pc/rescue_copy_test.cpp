// The rescue copy: the first free of its names, never one replaced, and the line that
// says where it went.
#include "pc/rescue_copy.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "common/child.h"
#include "common/temp_folder.h"

namespace {

namespace fs = std::filesystem;

using namespace std::string_view_literals;
constexpr std::string_view kBytes = "copy\0bytes"sv;

std::size_t fill_bytes(std::span<std::uint8_t> out) noexcept {
    std::copy(kBytes.begin(), kBytes.end(), out.begin());
    return kBytes.size();
}

std::size_t fill_nothing(std::span<std::uint8_t>) noexcept { return 0; }

// What report_rescue_copy writes, read back through a pipe.
std::string report() {
    int fds[2];
    if (::pipe(fds) != 0) return "(no pipe)";
    pc::report_rescue_copy(fds[1]);
    ::close(fds[1]);
    std::string text;
    char buf[512];
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<std::size_t>(n));
    ::close(fds[0]);
    return text;
}

class RescueCopy : public ::testing::Test {
protected:
    testsupport::TempFolder folder;

    std::vector<std::string> entries() const { return folder.names(); }
    // The copy kept and written, as at an end.
    std::string end_with(std::string_view stem, pc::RescueFill fill = fill_bytes) {
        EXPECT_TRUE(pc::keep_rescue_copy(stem, ".vrm", "prog: the work", fill));
        pc::write_rescue_copy();
        return report();
    }
    void TearDown() override { pc::drop_rescue_copy(); }
};

TEST_F(RescueCopy, TheFirstFreeNameTakesTheBytes) {
    struct Case {
        std::vector<std::string> there;  // existing files
        std::string want;
    };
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
        testsupport::TempFolder here;
        for (const std::string& name : c.there) here.write(name, "old " + name);
        EXPECT_EQ(end_with("W.save"), "prog: the work was saved in " + c.want + "\n");
        EXPECT_EQ(pc::rescue_copy_written(), c.want);
        EXPECT_EQ(here.read(c.want), kBytes);
        for (const std::string& name : c.there) EXPECT_EQ(here.read(name), "old " + name) << "never replaced";
    }
}

constexpr std::string_view kCompanion = "{\"fields\": []}";
std::span<const std::uint8_t> companion_bytes() noexcept {
    return {reinterpret_cast<const std::uint8_t*>(kCompanion.data()), kCompanion.size()};
}
std::span<const std::uint8_t> no_companion() noexcept { return {}; }

TEST_F(RescueCopy, ACompanionGoesBesideItUnderAFreeNameOfItsOwn) {
    struct Case {
        std::vector<std::string> there;
        std::string want, want_companion;
    };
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
        pc::drop_rescue_copy();
    }
    // A companion with nothing to say is no file.
    ASSERT_TRUE(pc::keep_rescue_copy("W.save", ".vrm", "prog: the work", fill_bytes, ".fields", no_companion));
    pc::write_rescue_copy();
    EXPECT_EQ(report(), "prog: the work was saved in W.save.vrm\n");
    EXPECT_EQ(entries(), std::vector<std::string>{"W.save.vrm"});
}

TEST_F(RescueCopy, ALinkByTheNameIsNeverWrittenThrough) {
    folder.write("target", "kept");
    ASSERT_EQ(::symlink("target", "W.save.vrm"), 0);
    ASSERT_EQ(::symlink("nowhere", "W.save.1.vrm"), 0);
    EXPECT_EQ(end_with("W.save"), "prog: the work was saved in W.save.2.vrm\n");
    EXPECT_EQ(folder.read("target"), "kept");
    EXPECT_FALSE(fs::exists("nowhere"));
    EXPECT_EQ(folder.read("W.save.2.vrm"), kBytes);
}

TEST_F(RescueCopy, EveryNameTakenWritesNothingAndSaysSo) {
    std::vector<std::string> names = {"W.save.vrm"};
    for (int i = 1; i <= 9; ++i) names.push_back("W.save." + std::to_string(i) + ".vrm");
    for (const std::string& name : names) folder.write(name, "old");
    EXPECT_EQ(end_with("W.save"),
              "prog: the work could not be saved: W.save.vrm and W.save.1.vrm to W.save.9.vrm all exist\n");
    EXPECT_EQ(pc::rescue_copy_written(), "");
    std::sort(names.begin(), names.end());
    EXPECT_EQ(entries(), names);
}

TEST_F(RescueCopy, AFolderThatCannotTakeItIsSaid) {
    EXPECT_EQ(end_with("missing/W.save"), "prog: the work could not be saved in missing/W.save.vrm\n");
    EXPECT_EQ(entries(), std::vector<std::string>{});
}

TEST_F(RescueCopy, ACopyThatCannotBeWrittenWholeIsRemoved) {
    // A full disk, as the writer meets it.
    const auto said = testsupport::in_child([&] {
        testsupport::limit_file_size(4);
        return end_with("W.save");
    });
    EXPECT_EQ(said, "prog: the work could not be saved in W.save.vrm\n");
    EXPECT_EQ(entries(), std::vector<std::string>{});
}

TEST_F(RescueCopy, NothingUnsavedOrNothingKeptWritesNothing) {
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
    EXPECT_FALSE(fs::exists("sub/W.save.1.vrm"));
}

TEST_F(RescueCopy, NamesTooLongForTheStorageAreRefused) {
    EXPECT_FALSE(pc::keep_rescue_copy(std::string(5000, 'a'), ".vrm", "prog: the work", fill_bytes));
    pc::write_rescue_copy();
    EXPECT_EQ(report(), "");
}

}  // namespace
