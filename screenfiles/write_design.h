// The WRITE command: the design leaves the painter as an ANSI screen file (.scr), a
// screen image (.vrm), a dBASE program (.prg) or a field list (.dfd, with an empty
// .dat), one at a time from the WRITESCR menu. Every file is written whole or not at
// all: a failure shows its message on row 25, leaves the old file as it was, and the
// menu comes back.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "screen/canvas.h"
#include "screenfiles/design_fields.h"
#include "screenfiles/screen_text.h"

namespace screenfiles {

// The files one WRITE command wrote, each whole.
struct WrittenFiles {
    bool scr = false;
    bool vrm = false;
    bool prg = false;
    bool dfd = false;  // with its .dat and .fields
};

// The outputs of WRITESCR, numbered as its lines.
enum class WriteOutput {
    scr = 1,
    vrm = 2,
    prg = 3,
    dfd = 4,  // with its .dat and .fields
};

// How the ANSI screen file was written: the answers of APPEND, TXTMODE and BLANK.
struct ScreenTextModes {
    TextMode mode = TextMode::ansi;
    bool clear_first = false;
    bool append = false;
    friend bool operator==(const ScreenTextModes&, const ScreenTextModes&) = default;
};

// One output as it was chosen; the modes count for the screen file alone.
struct WriteChoice {
    WriteOutput output = WriteOutput::vrm;
    ScreenTextModes scr;
    friend bool operator==(const WriteChoice&, const WriteChoice&) = default;
};

// What one WRITE command did: what was written whole, and each output chosen (and
// answered to the end of its menus), once, as it was chosen last, in the order first
// chosen.
struct WriteReport {
    WrittenFiles written;
    std::vector<WriteChoice> chosen;
};

// The menus WRITE (keep the name or type a new one) and WRITESCR. The design name may
// be replaced by a typed one of at most 8 characters; an empty one is refused and the
// name kept. Result 0, when the user leaves through WRITESCR choice 5; `report`, when
// given, tells what was chosen and written. `fields` are the properties of the design's
// fields, which the field list writes beside it.
int write_design(const screen::Canvas& canvas, std::string& design_name, const screen::Region& region,
                 std::uint8_t border, WriteReport* report = nullptr, const DesignFields& fields = {});

// The outputs written again as chosen, without a menu, in their order; a failure shows
// its message as in WRITE, held until a key, and the next output follows.
WrittenFiles write_again(const screen::Canvas& canvas, std::string_view name, const screen::Region& region,
                         std::uint8_t border, std::span<const WriteChoice> outputs, const DesignFields& fields = {});

// The files an output makes: NAME.vrm, or NAME.dfd and NAME.dat, ...
std::vector<std::string> output_files(std::string_view name, WriteOutput output);

// Whether the output was written whole.
bool was_written(const WrittenFiles& written, WriteOutput output);

// A failure, or a word on what was written, on row 25, held until a key is pressed: the
// menu that comes next writes its own prompt there at once, and the message would never
// be seen.
void show_write_failure(std::string_view message);

// "FILE NAME (no suffix)>" at row 25 and the name typed after it. False when Esc left
// the prompt, the name unchanged.
bool ask_design_name(std::string& design_name);

// The three writers (the fourth is write_dbase_program). Result 0 when the file was
// written, -1 when a message was shown or, for the screen file, the user chose not to
// write. A design without "@" leaves a field list that holds fields as it is, with its
// data file and NAME.fields, and says so. The field list writes NAME.fields with it
// (write_fields_file).
int write_screen_text(const screen::Canvas& canvas, std::string_view name, const screen::Region& region);
// The same without the menus: appending to a file that is gone makes it anew.
int write_screen_text(const screen::Canvas& canvas, std::string_view name, const screen::Region& region,
                      const ScreenTextModes& modes);
int write_screen_image(const screen::Canvas& canvas, std::string_view name, const screen::Region& region,
                       std::uint8_t border);
int write_field_list(const screen::Canvas& canvas, std::string_view name, const DesignFields& fields = {});

}  // namespace screenfiles
