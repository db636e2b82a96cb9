// WRITE when files cannot be made or written: the message on row 25, the old files as
// they were, nothing left behind, and the menu back.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <map>

#include "common/child.h"
#include "design.h"
#include "screenfiles/dbase_program.h"
#include "screenfiles/field_list.h"
#include "screenfiles/write_design.h"
#include "session.h"

namespace {

namespace fs = std::filesystem;
using namespace writetest;
using testsupport::become_unprivileged;
using testsupport::in_child;
using testsupport::limit_file_size;

// Every file of the folder and its bytes.
std::map<std::string, std::string> snapshot(const testsupport::TempFolder& folder) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(folder.path())) {
        const std::string name = fs::relative(e.path(), folder.path()).string();
        files[name] = e.is_regular_file() ? folder.read(name) : "(folder)";
    }
    return files;
}

// Forty one-cell fields a row: every output is well over a kilobyte.
screen::Canvas big_design() {
    screen::Canvas cv = blank_design();
    for (int r = 1; r <= 24; ++r)
        for (int c = 1; c <= 80; c += 2) cv.chars[screen::at(r, c)] = '@';
    return cv;
}

const screen::Region kWhole{};

using Writer = std::function<int(const screen::Canvas&)>;

int scr(const screen::Canvas& cv) { return screenfiles::write_screen_text(cv, "SRC", kWhole); }
int vrm(const screen::Canvas& cv) { return screenfiles::write_screen_image(cv, "SRC", kWhole, 7); }
int prg(const screen::Canvas& cv) { return screenfiles::write_dbase_program(cv, "SRC", kWhole, 7); }
int dfd(const screen::Canvas& cv) { return screenfiles::write_field_list(cv, "SRC"); }

// One writer called straight, with keys for its menus and one for its message; its
// result and row 25.
std::string call_writer(Session& s, const Writer& writer, std::string_view keys = "") {
    s.host.type(keys);
    s.host.type(" ");
    pc::MachineScope scope(s.machine);
    const int result = writer(big_design());
    return std::to_string(result) + " " + s.message() + (s.host.keys_left() == 0 ? "" : " (keys left)");
}

class WriteFaults : public Session, public ::testing::Test {
protected:
    WriteFaults() : Session(false) {}
    std::string call(const Writer& writer, std::string_view keys = "") { return call_writer(*this, writer, keys); }
};

TEST_F(WriteFaults, AFolderWithoutWritePermission) {
    folder.write("SRC.scr", "old screen\r\n");
    ASSERT_EQ(::chown("SRC.scr", 65534, 65534), 0) << "the tests run as root";
    ASSERT_EQ(::chmod(folder.path().c_str(), 0555), 0);
    const auto before = snapshot(folder);

    const auto report = in_child([&] {
        if (!become_unprivileged()) return std::string("no user");
        std::string r;
        r += call(scr, "A\r") + "\n";  // the file may be written, the folder not
        r += call(scr, "R\r") + "\n";
        r += call([](const screen::Canvas& cv) { return screenfiles::write_screen_text(cv, "NEW", kWhole); }) + "\n";
        r += call(vrm) + "\n";
        r += call(prg) + "\n";
        r += call(dfd) + "\n";
        // Through the menus: every choice fails, and the menu comes back each time.
        host.type(" ");
        write_command().pick('S').pick('R').type(" ").pick('V').type(" ").pick('P').type(" ");
        pick('F').type(" ").pick('L').type("ok");
        const pc::Outcome out = run_src();
        r += std::string(out.input_ran_out ? "ran out" : "ended") + " in the editor: " + row_text(1, 1, 2) + "\n";
        // The message is on the screen while the painter waits.
        host.type(" ");
        write_command().pick('V');
        run_src();
        r += message();
        return r;
    });
    ASSERT_TRUE(report);
    if (*report == "no user") GTEST_SKIP() << "cannot change to an unprivileged user here";
    EXPECT_EQ(*report,
              "-1 CAN'T APPEND SCR FILE\n"
              "-1 CAN'T CREATE SCR FILE\n"
              "-1 CAN'T CREATE SCR FILE\n"
              "-1 CAN'T CREATE VRM FILE\n"
              "-1 CAN'T CREATE PRG FILE\n"
              "-1 CAN'T CREATE DFD FILE\n"
              "ran out in the editor: ok\n"
              "CAN'T CREATE VRM FILE");
    EXPECT_EQ(snapshot(folder), before);
}

TEST_F(WriteFaults, ADataFileThatCannotBeMade) {
    fs::create_directory("SRC.dat");
    EXPECT_EQ(call(dfd), "-1 CAN'T CREATE DAT FILE");
    EXPECT_EQ(folder.read("SRC.dfd"), crlf(screenfiles::encode_field_list(big_design()))) << "written before";
}

// Looks into the folder whenever the program waits for a key, that is while a menu
// (or a message) is open, for the temporary files of SRC.scr.
class FolderWatchingHost : public host::ScriptedHost {
public:
    int waits = 0;
    std::vector<std::string> temps_seen;
    void wait_for_keys(pc::Machine& machine, std::deque<std::uint8_t>& queue) override {
        ++waits;
        for (const auto& e : fs::directory_iterator("."))
            if (const std::string name = e.path().filename().string(); name.starts_with(".SRC.scr.")) temps_seen.push_back(name);
        ScriptedHost::wait_for_keys(machine, queue);
    }
};

TEST(WriteScreenFileTiming, NoTemporaryFileWhileTheMenusAreOpen) {
    struct Case {
        const char* name;
        std::optional<std::string> old_file;
        std::string keys;  // APPEND (when the file exists), TXTMODE, BLANK (in text mode 1)
        std::string want_end;
    };
    const std::string line = "\x1b[1;1f\x1b[0;37;40mAB \r\n";
    const Case cases[] = {
        {"a new file", std::nullopt, "A\rN\r", line},
        {"a new file, plain", std::nullopt, "P\r", "AB \r\n"},
        {"replaced", "old\r\n", "R\rA\rC\r", "\x1b[2J" + line},
        {"appended", "old\r\n", "A\rA\rN\r", "old\r\n" + line},
    };
    for (const Case& c : cases) {
        testsupport::TempFolder folder;
        painter_test::write_test_menus(folder);
        if (c.old_file) folder.write("SRC.scr", *c.old_file);
        FolderWatchingHost watching;
        watching.type(c.keys);
        pc::Machine machine(watching);
        screen::Canvas cv = blank_design();
        paint(cv, {{1, 1, "AB", 0x07}});
        int result = -1;
        const pc::Outcome out = pc::run_program(machine, [&] {
            result = screenfiles::write_screen_text(cv, "SRC", screen::Region{1, 3, 1, 1});
        });
        EXPECT_FALSE(out.input_ran_out) << c.name;
        EXPECT_EQ(result, 0) << c.name;
        EXPECT_EQ(watching.waits, static_cast<int>(c.keys.size())) << c.name << ": a wait for every key of the menus";
        EXPECT_EQ(watching.temps_seen, std::vector<std::string>{}) << c.name;
        EXPECT_EQ(folder.read("SRC.scr"), c.want_end) << c.name;
    }
}

// The menus come first and the file is made afterwards: a temporary file that cannot
// be made then (here its name is too long, where the file's own is not) still gives
// the message of the choice.
TEST(WriteScreenFileTiming, AFailureToMakeTheFileAfterTheMenusGivesItsMessage) {
    const std::string name(250, 'N');  // NAME.scr: 254 characters, its temporary one 262
    struct Case {
        const char* name;
        bool exists;
        std::string keys;
        std::string want;
    };
    const Case cases[] = {
        {"new", false, "A\rN\r", "-1 CAN'T CREATE SCR FILE"},
        {"replaced", true, "R\rP\r", "-1 CAN'T CREATE SCR FILE"},
        {"appended", true, "A\rA\rC\r", "-1 CAN'T APPEND SCR FILE"},
    };
    for (const Case& c : cases) {
        Session s(false);
        if (c.exists) s.folder.write(name + ".scr", "old\r\n");
        const auto before = snapshot(s.folder);
        const Writer writer = [&](const screen::Canvas& cv) { return screenfiles::write_screen_text(cv, name, kWhole); };
        EXPECT_EQ(call_writer(s, writer, c.keys), c.want) << c.name;
        EXPECT_EQ(snapshot(s.folder), before) << c.name;
    }
}

TEST(WriteFaultsAtTheSizeLimit, TheOldFilesStayAsTheyWere) {
    struct Case {
        const char* name;
        std::map<std::string, std::string> old_files;
        Writer writer;
        std::string keys;
        std::string message;
    };
    const Case cases[] = {
        {"a new screen file", {}, scr, "A\rN\r", "CAN'T WRITE SCR FILE"},
        {"a replaced screen file", {{"SRC.scr", "old screen\r\n"}}, scr, "R\rA\rN\r", "CAN'T WRITE SCR FILE"},
        {"an appended screen file", {{"SRC.scr", "old screen\r\n"}}, scr, "A\rA\rN\r", "CAN'T WRITE SCR FILE"},
        {"a plain screen file", {{"src.SCR", "old\r\n"}}, scr, "R\rP\r", "CAN'T WRITE SCR FILE"},
        {"a screen image", {{"SRC.vrm", std::string("\0\1\1\1\1\7x\7", 8)}}, vrm, "", "CAN'T WRITE VRM FILE"},
        {"a program and its format", {{"SRC.prg", "old\r\n"}, {"SRC.FMT", "use X\r\nread\r\n"}}, prg, "",
         "CAN'T WRITE PRG FILE"},
        {"a field list and its data", {{"SRC.dfd", "1 1 1 7\r\n"}, {"SRC.dat", "answer\r\n"}}, dfd, "",
         "CAN'T WRITE DFD FILE"},
    };
    for (const auto& c : cases) {
        Session s(false);
        for (const auto& [name, bytes] : c.old_files) s.folder.write(name, bytes);
        const auto before = snapshot(s.folder);
        const auto report = in_child([&] {
            limit_file_size(1000);
            return call_writer(s, c.writer, c.keys);
        });
        ASSERT_TRUE(report) << c.name;
        EXPECT_EQ(*report, "-1 " + c.message) << c.name;
        EXPECT_EQ(snapshot(s.folder), before) << c.name;
    }
}

}  // namespace
