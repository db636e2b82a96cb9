/*
 * Joins terminfo's strings with the mouse and paste switches by plain appending, so an empty
 * capability adds nothing.
 */
#include "host/terminal_modes.h"

#include "host/mouse_report.h"
#include "host/paste_decoder.h"

namespace host {

ModeStrings mode_strings(const TerminfoModes& t, bool mouse, bool paste) {
    ModeStrings m;
    if (mouse) m.own_modes_on += kMouseOn;
    if (paste) m.own_modes_on += kPasteOn;
    m.take_back = t.smcup + t.smkx + m.own_modes_on;
    m.restore = t.sgr0 + t.op + t.cnorm + t.rmkx;
    if (paste) m.restore += kPasteOff;
    if (mouse) m.restore += kMouseOff;
    // Comes last, as smcup came first: the modes above go off before the alternate screen is left.
    m.restore += t.rmcup;
    return m;
}

}  // namespace host
