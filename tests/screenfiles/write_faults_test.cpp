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
