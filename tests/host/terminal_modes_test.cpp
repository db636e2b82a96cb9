// The strings that give the terminal back and take it again: every mode the take-back
// turns on (the alternate screen, the keypad, the mouse's reports, the paste markers)
// is turned off again by the restore, innermost first, after the colours and the
// cursor are made plain; what the terminal lacks is left out of both.
#include "host/terminal_modes.h"

#include <gtest/gtest.h>

#include "common/escaped.h"

namespace {

using testsupport::escaped;

// Short stand-ins, so that a failure shows the order at a glance.
host::TerminfoModes xterm_like() {
    host::TerminfoModes t;
    t.sgr0 = "<sgr0>";
    t.op = "<op>";
    t.cnorm = "<cnorm>";
    t.smkx = "<smkx>";
    t.rmkx = "<rmkx>";
    t.smcup = "<smcup>";
    t.rmcup = "<rmcup>";
    return t;
}

const std::string kMouseOn = "\x1b[?1000h\x1b[?1002h\x1b[?1006h";
const std::string kMouseOff = "\x1b[?1006l\x1b[?1002l\x1b[?1000l";
const std::string kPasteOn = "\x1b[?2004h";
const std::string kPasteOff = "\x1b[?2004l";

TEST(TerminalModes, EachModeTurnedOnIsTurnedOffInTheOppositeOrder) {
    struct Case {
        const char* name;
        host::TerminfoModes terminfo;
        bool mouse, paste;
        host::ModeStrings want;
    };
    host::TerminfoModes vt100;  // no alternate screen, no colours
    vt100.sgr0 = "<sgr0>";
    vt100.smkx = "<smkx>";
    vt100.rmkx = "<rmkx>";
    const Case cases[] = {
        {"terminfo's modes alone", xterm_like(), false, false,
         {"<sgr0><op><cnorm><rmkx><rmcup>", "<smcup><smkx>", ""}},
        {"the mouse", xterm_like(), true, false,
         {"<sgr0><op><cnorm><rmkx>" + kMouseOff + "<rmcup>", "<smcup><smkx>" + kMouseOn, kMouseOn}},
        {"the paste markers", xterm_like(), false, true,
         {"<sgr0><op><cnorm><rmkx>" + kPasteOff + "<rmcup>", "<smcup><smkx>" + kPasteOn, kPasteOn}},
        {"both, the paste innermost", xterm_like(), true, true,
         {"<sgr0><op><cnorm><rmkx>" + kPasteOff + kMouseOff + "<rmcup>", "<smcup><smkx>" + kMouseOn + kPasteOn,
          kMouseOn + kPasteOn}},
        {"what the terminal lacks is left out", vt100, false, false, {"<sgr0><rmkx>", "<smkx>", ""}},
    };
    for (const Case& c : cases) {
        const host::ModeStrings m = host::mode_strings(c.terminfo, c.mouse, c.paste);
        EXPECT_EQ(m.restore, c.want.restore) << c.name << ": " << escaped(m.restore);
        EXPECT_EQ(m.take_back, c.want.take_back) << c.name << ": " << escaped(m.take_back);
        EXPECT_EQ(m.own_modes_on, c.want.own_modes_on) << c.name << ": " << escaped(m.own_modes_on);
    }
}

}  // namespace
