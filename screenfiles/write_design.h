// The WRITE command: the design leaves the painter as an ANSI screen file (.scr), a
// screen image (.vrm), a dBASE program (.prg) or a field list (.dfd, with an empty
// .dat), one at a time from the WRITESCR menu. Every file is written whole or not at
// all: a failure shows its message on row 25, leaves the old file as it was, and the
// menu comes back.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "screen/canvas.h"
#include "screenfiles/design_fields.h"

namespace screenfiles {

// The files one WRITE command wrote, each whole.
struct WrittenFiles {
    bool scr = false;
    bool vrm = false;
    bool prg = false;
    bool dfd = false;  // with its .dat and .fields
};

// The menus WRITE (keep the name or type a new one) and WRITESCR. The design name may
// be replaced by a typed one of at most 8 characters; an empty one is refused and the
// name kept. Result 0, when the user leaves through WRITESCR choice 5; `written`, when
// given, tells what was written. `fields` are the properties of the design's fields,
// which the field list writes beside it.
int write_design(const screen::Canvas& canvas, std::string& design_name, const screen::Region& region,
                 std::uint8_t border, WrittenFiles* written = nullptr, const DesignFields& fields = {});

// A failure, or a word on what was written, on row 25, held until a key is pressed: the
// menu that comes next writes its own prompt there at once, and the message would never
// be seen.
void show_write_failure(std::string_view message);

// "FILE NAME (no suffix)>" at row 25 and the name typed after it.
void ask_design_name(std::string& design_name);

// The three writers (the fourth is write_dbase_program). Result 0 when the file was
// written, -1 when a message was shown or, for the screen file, the user chose not to
// write. A design without "@" leaves a field list that holds fields as it is, with its
// data file and NAME.fields, and says so. The field list writes NAME.fields with it
// (write_fields_file).
int write_screen_text(const screen::Canvas& canvas, std::string_view name, const screen::Region& region);
int write_screen_image(const screen::Canvas& canvas, std::string_view name, const screen::Region& region,
                       std::uint8_t border);
int write_field_list(const screen::Canvas& canvas, std::string_view name, const DesignFields& fields = {});

}  // namespace screenfiles
