#include "pc/ansi_parser.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/pc/ignored_sequences.h"

namespace {

using ignored_sequences::esc;

// Every event as a short text: text "AB", ctl 0D, csi H -,10 (- for a missing
// parameter, ? in front for a private marker), quoted "dir".
struct Recorder {
    std::string log;
    // Refusals, for the tests of a listener that stops the parse: text takes at most
    // text_room characters; refuse_control and refuse_final are refused.
    std::size_t text_room = SIZE_MAX;
    int refuse_control = -1;
    int refuse_final = -1;

    void add(const std::string& s) { log += (log.empty() ? "" : " | ") + s; }
    std::size_t text(std::span<const std::uint8_t> run) {
        const std::size_t n = std::min(run.size(), text_room);
        add("text \"" + std::string(run.begin(), run.begin() + static_cast<std::ptrdiff_t>(n)) + "\"");
        text_room -= n;
        return n;
    }
    bool control(std::uint8_t b) {
        if (b == refuse_control) return false;
        char buf[8];
        std::snprintf(buf, sizeof buf, "ctl %02X", b);
        add(buf);
        return true;
    }
    bool csi(const pc::CsiSequence& s) {
        if (s.final_byte == refuse_final) return false;
        std::string e = std::string("csi ") + static_cast<char>(s.final_byte) + " " + (s.private_marker ? "?" : "");
        for (int i = 0; i < s.count; ++i) {
            if (i > 0) e += ',';
            e += s.params[i] == pc::CsiSequence::kMissing ? "-" : std::to_string(s.params[i]);
        }
        add(e);
        return true;
    }
    void quoted(std::span<const std::uint8_t> run) { add("quoted \"" + std::string(run.begin(), run.end()) + "\""); }
};

std::size_t feed(pc::AnsiParser& parser, Recorder& r, std::string_view bytes) {
    return pc::parse_ansi(parser, std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), r);
}

std::string events(const std::vector<std::string>& writes) {
    pc::AnsiParser parser;
    Recorder r;
    for (const std::string& w : writes) EXPECT_EQ(feed(parser, r, w), w.size());
    return r.log;
}

TEST(AnsiParser, EventsOfOneWrite) {
    struct Case {
        const char* input;
        const char* events;
    };
    const Case cases[] = {
        {"AB CD", "text \"AB CD\""},
        {"\x01\t\x0b\x0c\x1a\x7f\xb0\xff", "text \"\x01\t\x0b\x0c\x1a\x7f\xb0\xff\""},  // all of them characters
        {"A\r\nB\a\b", "text \"A\" | ctl 0D | ctl 0A | text \"B\" | ctl 07 | ctl 08"},
        {"~[H", "csi H -"},
        {"~[m", "csi m -"},
        {"~[0m", "csi m 0"},
        {"~[;10H", "csi H -,10"},
        {"~[7;f", "csi f 7,-"},
        {"~[0;0H", "csi H 0,0"},
        {"~[007;0012H", "csi H 7,12"},
        {"~[99999;5H", "csi H 9999,5"},
        {"~[1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16;17;18m", "csi m 1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16"},
        {"~[=7h", "csi h ?7"},
        {"~[?7l", "csi l ?7"},
        {"~[7=l", "csi l ?7"},
        {"~[0;\"dir\";13p", "quoted \"dir\" | csi p 0,-,13"},
        {"~[\"\"p", "csi p -"},
        {"~[1 !q", "csi q 1"},
        {"AB~cCD", "text \"AB\" | text \"CD\""},
        {"~~[2J", "csi J 2"},
        {"~[5;5~[3H", "csi H 3"},
        {"AB~[3\rX", "text \"AB\" | ctl 0D | text \"X\""},
        {"~[3\x01X", "text \"\x01X\""},
        {"~[\"ab\r\nX", "quoted \"ab\" | ctl 0D | ctl 0A | text \"X\""},
    };
    for (const Case& c : cases) EXPECT_EQ(events({esc(c.input)}), c.events) << c.input;
}

// Today's terminals: strings and escape sequences with intermediate bytes are skipped
// whole, '"' is an intermediate byte, ESC and one byte reach escape().
TEST(AnsiParser, TheTerminalsGrammar) {
    struct Terminal : Recorder {
        void escape(std::uint8_t b) { add(std::string("esc ") + static_cast<char>(b)); }
    };
    const struct {
        const char* input;
        const char* events;
    } cases[] = {
        {"A~]0;title\aB", "text \"A\" | text \"B\""},
        {"A~]8;;http://x~\\B", "text \"A\" | esc \\ | text \"B\""},
        {"~P1$r0m~\\X", "esc \\ | text \"X\""},
        {"~X sos ~\\~^ pm ~\\~_ apc ~\\Y", "esc \\ | esc \\ | esc \\ | text \"Y\""},
        {"~]0;broken\r\nZ", "ctl 0D | ctl 0A | text \"Z\""},
        {"~]0;x\x18Z~]0;y\x1aW", "text \"Z\" | text \"W\""},
        {"~(BA~#8B~%GC", "text \"A\" | text \"B\" | text \"C\""},
        {"~( \rD", "ctl 0D | text \"D\""},
        {"~7~8~c", "esc 7 | esc 8 | esc c"},
        {"~[1\"qE", "csi q 1 | text \"E\""},
        {"~[>4;2m~[<1u~[?25l", "csi m ?4,2 | csi u ?1 | csi l ?25"},
    };
    for (const auto& c : cases) {
        pc::AnsiParser parser;
        parser.terminal = true;
        Terminal r;
        const std::string bytes = esc(c.input);
        EXPECT_EQ(pc::parse_ansi(parser, std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), r),
                  bytes.size());
        EXPECT_EQ(r.log, c.events) << c.input;
    }
    // The PC's grammar is as it was: ESC ] is two bytes dropped, the rest text.
    EXPECT_EQ(events({esc("~]0;t\aX")}), "text \"0;t\" | ctl 07 | text \"X\"");
}

// The parser's state carries a sequence, a string and its parameters across writes;
// text is handed on as it comes.
TEST(AnsiParser, SequencesSplitAcrossWrites) {
    EXPECT_EQ(events({esc("~"), "[", "1", "2;", "3m"}), "csi m 12,3");
    EXPECT_EQ(events({esc("~[1"), ";"}), "");
    EXPECT_EQ(events({esc("~[1;"), "H"}), "csi H 1,-");
    EXPECT_EQ(events({esc("~[0;\"di"), "r\";13p"}), "quoted \"di\" | quoted \"r\" | csi p 0,-,13");
    EXPECT_EQ(events({"AB", "CD"}), "text \"AB\" | text \"CD\"");
    EXPECT_EQ(events({esc("~[1"), "5;1H", esc("~[2J")}), "csi H 15,1 | csi J 2");
}

// A listener that refuses an event stops the parse there; the parser is left as if
// the bytes not read had never come, so giving them again goes on.
TEST(AnsiParser, AListenerStopsTheParse) {
    {
        pc::AnsiParser parser;
        Recorder r;
        r.text_room = 3;
        EXPECT_EQ(feed(parser, r, "ABCDEF"), 3u) << "the characters not taken are not read";
        r.text_room = SIZE_MAX;
        EXPECT_EQ(feed(parser, r, "DEF"), 3u);
        EXPECT_EQ(r.log, "text \"ABC\" | text \"DEF\"");
    }
    {
        pc::AnsiParser parser;
        Recorder r;
        r.refuse_control = 0x0A;
        EXPECT_EQ(feed(parser, r, "AB\r\nCD"), 3u) << "a refused control byte is not read";
        r.refuse_control = -1;
        EXPECT_EQ(feed(parser, r, "\nCD"), 3u);
        EXPECT_EQ(r.log, "text \"AB\" | ctl 0D | ctl 0A | text \"CD\"");
    }
    {
        pc::AnsiParser parser;
        Recorder r;
        r.refuse_final = 'C';
        EXPECT_EQ(feed(parser, r, esc("X~[5")), 4u);
        EXPECT_EQ(feed(parser, r, "CY"), 1u) << "a refused sequence is read and dropped";
        EXPECT_EQ(feed(parser, r, "Y"), 1u);
        EXPECT_EQ(r.log, "text \"X\" | text \"Y\"");
    }
}

}  // namespace
