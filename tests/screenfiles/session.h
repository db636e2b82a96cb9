// The painter on the scripted host, in a fresh folder with the test menus of
// painter_harness (MENU "QPBCRWIHGDXOEF": WRITE is I, read is W; WRITE "KN"; WRITESCR
// "SVPFLN"; APPEND "DAR"; TXTMODE "APS"; BLANK "CN").
#pragma once

#include <string>

#include "../painter/painter_harness.h"
#include "pc/key_codes.h"
#include "screenfiles/screen_image.h"

namespace writetest {

class Session : public painter_test::PainterTest {
public:
    // whole_program: the key that passes the title screen comes first.
    explicit Session(bool whole_program = true) {
        painter_test::write_test_menus(folder);
        if (whole_program) host.type(" ");
    }

    // The design the painter starts from: SRC.vrm.
    void source(const screen::Canvas& cv, const screen::Region& r = {}, std::uint8_t border = 7) {
        folder.write("SRC.vrm", screenfiles::encode_screen_image(cv, r, border));
    }

    // A menu choice by its key letter, then Enter.
    Session& pick(char letter) {
        host.key(static_cast<std::uint8_t>(letter)).key(pc::key::kEnter);
        return *this;
    }
    // Esc, main-menu choice WRITE, and the WRITE menu's choice (K keep, N new name).
    Session& write_command(char first = 'K') {
        host.key(pc::key::kEsc);
        return pick('I').pick(first);
    }
    Session& type(std::string_view text) {
        host.type(text);
        return *this;
    }

    pc::Outcome run_src() { return run({"SRC"}); }

    // Row 25 without its trailing blanks.
    std::string message() const {
        std::string s = row_text(25);
        while (!s.empty() && s.back() == ' ') s.pop_back();
        return s;
    }
};

}  // namespace writetest
