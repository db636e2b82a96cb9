// Alt-W: what the last WRITE wrote, written again without a menu, or NAME.vrm alone;
// through the whole painter on the test menus (MENU "QPBCRWIHGDXOE": WRITE is I;
// WRITE "KN"; WRITESCR "SVPFLN"; APPEND "DAR"; TXTMODE "APS"; BLANK "CN").
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "painter/rescue.h"
#include "painter_harness.h"
#include "pc/key_codes.h"
#include "pc/rescue_copy.h"

namespace {

using namespace painter_test;
namespace k = pc::key;

// A session past the title; its keys are words: text to type, "I:LETTERS" for WRITE and
// its menus' letters (each with Enter), "m:LETTERS" for more of them, "alt-w", and
// "play:" with a word of the harness's scripts.
class Session : public PainterTest {
public:
    Session() {
        write_test_menus(folder);
        ::unsetenv("COMSPEC");
        host.type(" ");
    }
    ~Session() { pc::drop_rescue_copy(); }

    Session& keys(const std::vector<std::string>& words) {
        for (const std::string& w : words) {
            if (w == "alt-w") {
                host.ext(k::kAltW);
            } else if (w.starts_with("I:") || w.starts_with("m:")) {
                if (w[0] == 'I') host.key(k::kEsc).key('I').key(k::kEnter);
                for (const char c : w.substr(2)) host.key(static_cast<std::uint8_t>(c)).key(k::kEnter);
            } else if (w.starts_with("play:")) {
                play(host, w.substr(5));
            } else {
                host.type(w);
            }
        }
        return *this;
    }
    // The design's files, by name, as the folder holds them.
    std::map<std::string, std::string> files() const {
        std::map<std::string, std::string> f;
        for (const std::string& name : folder.names())
            if (name.starts_with("DEMO.") || name.starts_with("OTHER.")) f[name] = folder.read(name);
        return f;
    }
    std::string message() const {
        std::string s = row_text(25);
        while (!s.empty() && s.back() == ' ') s.pop_back();
        return s;
    }
};

TEST(QuickWrite, TheLastWriteAgainOrTheScreenImageAlone) {
    struct Case {
        const char* name;
        std::vector<std::string> keys;  // ending with an Alt-W
        // The same files as this session leaves, which writes through the menus; the
        // files that stood before Alt-W are compared as they are.
        std::vector<std::string> same_as;
        const char* said;
        bool unsaved = false;  // what an end would save: nothing once a .vrm or .scr holds the design
    };
    const Case cases[] = {
        {"no WRITE before: the screen image", {"Hello", "alt-w"}, {"Hello", "I:KVL"}, "WRITTEN: DEMO.vrm"},
        {"the screen image and the field list", {"Hello @@@", "I:KVFL", " and more", "alt-w"},
         {"Hello @@@ and more", "I:KVFL"}, "WRITTEN: DEMO.vrm DEMO.dfd DEMO.dat"},
        {"the screen file in the plain mode, replaced", {"Hello", "I:KSPL", "!", "alt-w"},
         {"Hello!", "I:KSPL"}, "WRITTEN: DEMO.scr"},
        {"the screen file in the ANSI mode, cleared first", {"Hello", "I:KSACL", "!", "alt-w"},
         {"Hello!", "I:KSACL"}, "WRITTEN: DEMO.scr"},
        {"the screen file appended to, and again", {"Hello", "I:KSANL", "I:KSAANL", "!", "alt-w"},
         {"Hello", "I:KSANL", "I:KSAANL", "!", "I:KSAANL"}, "WRITTEN: DEMO.scr"},
        {"the last choice of an output counts, in the order first chosen", {"Hello", "I:KSANVSRPL", "!", "alt-w"},
         {"Hello!", "I:KSPVL"}, "WRITTEN: DEMO.scr DEMO.vrm"},
        {"the dBASE program", {"Hello", "I:KPL", "!", "alt-w"}, {"Hello!", "I:KPL"}, "WRITTEN: DEMO.prg", true},
        {"under the name WRITE gave", {"Hello", "I:N", "OTHER\r", "m:VL", "!", "alt-w"},
         {"Hello", "I:N", "OTHER\r", "m:VL", "!", "I:KVL"}, "WRITTEN: OTHER.vrm"},
        {"a WRITE left at once keeps the last one's outputs", {"Hello", "I:KSPL", "I:KL", "!", "alt-w"},
         {"Hello!", "I:KSPL"}, "WRITTEN: DEMO.scr"},
        {"an output not answered to the end is none", {"Hello", "I:KSPL", "I:KVSDL", "!", "alt-w"},
         {"Hello", "I:KSPL", "!", "I:KVL"}, "WRITTEN: DEMO.vrm"},
    };
    for (const Case& c : cases) {
        std::map<std::string, std::string> quick, written;
        std::string said;
        {
            Session t;
            t.keys(c.keys);
            EXPECT_TRUE(t.run().input_ran_out) << c.name;
            quick = t.files();
            said = t.message();
            EXPECT_EQ(painter::rescue_due(), c.unsaved) << c.name;
        }
        {
            Session t;
            t.keys(c.same_as);
            EXPECT_TRUE(t.run().input_ran_out) << c.name;
            written = t.files();
        }
        EXPECT_EQ(quick, written) << c.name;
        EXPECT_EQ(said, c.said) << c.name;
    }
}

// The word on row 25 stays until the next key, which then acts as ever; the status line
// comes back, with the mark once there is something unsaved again. Alt-W is no step to
// undo.
TEST(QuickWrite, TheWordStaysUntilTheNextKey) {
    Session t;
    t.keys({"ab", "alt-w", "play:>"});
    EXPECT_TRUE(t.run().input_ran_out);
    EXPECT_EQ(t.message(), "ESC for MENU, FILE:DEMO GRAPH:OFF     COLOR:OFF COL 1-80 ROW 1-24");
    EXPECT_EQ(t.cursor_col(), 4);

    Session typed;
    typed.keys({"ab", "alt-w", "c"});
    EXPECT_TRUE(typed.run().input_ran_out);
    EXPECT_EQ(typed.row_text(1, 1, 3), "abc");
    EXPECT_EQ(typed.cell(25, 80), (pc::Cell{'*', 0x4F}));

    Session undone;
    undone.keys({"ab", "alt-w", "play:undo"});
    EXPECT_TRUE(undone.run().input_ran_out);
    EXPECT_EQ(undone.row_text(1, 1, 2), "a ") << "the step undone is the b typed";
    EXPECT_EQ(undone.host.bells, 0);
    EXPECT_EQ(undone.cell(25, 80), (pc::Cell{'*', 0x4F})) << "the file holds ab";
}

// A file that cannot be written shows WRITE's own message until a key; then row 25
// says what was written and what was not.
TEST(QuickWrite, AFailureIsSaidAndTheRestWritten) {
    Session t;
    ASSERT_EQ(::mkdir((t.folder.path() + "/DEMO.prg").c_str(), 0755), 0);  // no file can take its place
    t.keys({"Hello", "I:KP", "play:k:x", "m:VL", "!", "alt-w"});
    EXPECT_TRUE(t.run().input_ran_out);
    EXPECT_EQ(t.message(), "CAN'T CREATE PRG FILE") << "held until a key";

    Session after;
    ASSERT_EQ(::mkdir((after.folder.path() + "/DEMO.prg").c_str(), 0755), 0);
    after.keys({"Hello", "I:KP", "play:k:x", "m:VL", "!", "alt-w", "play:k:x"});
    EXPECT_TRUE(after.run().input_ran_out);
    EXPECT_EQ(after.message(), "WRITTEN: DEMO.vrm; NOT WRITTEN: DEMO.prg");
    EXPECT_FALSE(painter::rescue_due()) << "the screen image holds the design";
}

}  // namespace
