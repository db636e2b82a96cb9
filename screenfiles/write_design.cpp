#include "screenfiles/write_design.h"

#include "pc/safe_file.h"
#include "screen/screen_ops.h"
#include "screenfiles/dbase_program.h"
#include "screenfiles/design_name.h"
#include "screenfiles/field_list.h"
#include "screenfiles/field_runs.h"
#include "screenfiles/menu.h"
#include "screenfiles/screen_image.h"
#include "screenfiles/screen_text.h"

namespace screenfiles {

namespace {

constexpr std::size_t kNewNameMax = 8;

int refuse(std::string_view message) {
    show_write_failure(message);
    return -1;
}

// Writes the whole text and puts it in place; the message names the file's kind.
int finish(pc::SafeFile& file, std::string_view text, std::string_view kind) {
    file.write(text);
    if (file.commit()) return 0;
    return refuse("CAN'T WRITE " + std::string(kind) + " FILE");
}

}  // namespace

void show_write_failure(std::string_view message) {
    screen::show_message_line(message);
    screen::wait_any_key();
}

void ask_design_name(std::string& design_name) {
    constexpr std::string_view kPrompt = "FILE NAME (no suffix)>";
    for (;;) {
        screen::show_message_line(kPrompt);
        // The name is typed a blank after the prompt.
        screen::ansi_goto(screen::kStatusRow, static_cast<std::int16_t>(kPrompt.size() + 2));
        std::string typed;
        input_line(typed, kNewNameMax);
        // Files named ".scr" and the like are not what anyone wants.
        if (typed.empty()) {
            show_write_failure("NO NAME TYPED, FILE NAME KEPT: " + design_name);
            return;
        }
        // Esc typed here would go into the file's name; a slash would put the file elsewhere.
        const std::string name = screenfiles::design_name(typed);
        if (!refused_name_character(name)) {
            design_name = name;
            return;
        }
        show_write_failure("A FILE NAME HOLDS NO CONTROL KEY, BLANK OR \"*+,./:;<=>?[\\]|");
    }
}

int write_screen_text(const screen::Canvas& canvas, std::string_view name, const screen::Region& region) {
    const std::string file = std::string(name) + ".scr";
    bool append = false;
    // Only asked here: the file is made once the menus are answered, so that nothing
    // waits in the folder while the user chooses. A file that cannot be opened for
    // writing counts as absent: making it anew then fails with its message.
    if (pc::dos_can_write(file)) {
        switch (menu_select("APPEND", 2, 3, 2, 7)) {
        case 2:
            if (!pc::SafeFile::can_append(file)) return refuse("CAN'T APPEND SCR FILE");
            append = true;
            break;
        case 3:
            if (!pc::SafeFile::can_create(file)) return refuse("CAN'T CREATE SCR FILE");
            break;
        default: return -1;
        }
    } else if (!pc::SafeFile::can_create(file)) {
        return refuse("CAN'T CREATE SCR FILE");
    }
    const auto mode = static_cast<TextMode>(menu_select("TXTMODE", 2, 3, 2, 7));
    const bool clear_first = mode == TextMode::ansi && menu_select("BLANK", 2, 2, 2, 3) == 1;
    auto out = append ? pc::SafeFile::append(file, pc::FileMode::text) : pc::SafeFile::create(file, pc::FileMode::text);
    if (!out) return refuse(append ? "CAN'T APPEND SCR FILE" : "CAN'T CREATE SCR FILE");
    if (finish(*out, encode_screen_text(canvas, region, mode, clear_first), "SCR") != 0) return -1;
    // The screen image keeps them exact; the user should know this file does not.
    if (const int replaced = console_characters(canvas, region); replaced > 0)
        show_write_failure(file + " WRITTEN, " + std::to_string(replaced) +
                           (replaced == 1 ? " CHARACTER" : " CHARACTERS") + " REPLACED (A CONSOLE WOULD ACT ON THEM)");
    return 0;
}

int write_screen_image(const screen::Canvas& canvas, std::string_view name, const screen::Region& region,
                       std::uint8_t border) {
    auto out = pc::SafeFile::create(std::string(name) + ".vrm", pc::FileMode::binary);
    if (!out) return refuse("CAN'T CREATE VRM FILE");
    return finish(*out, encode_screen_image(canvas, region, border), "VRM");
}

int write_field_list(const screen::Canvas& canvas, std::string_view name, const DesignFields& props) {
    const std::string file = std::string(name) + ".dfd";
    const std::string fields = encode_field_list(canvas);
    // A design that shows no "@" where its field list has fields (blanked by another
    // tool, or a screen file that draws them so): an empty list written now would wipe
    // the fields that the design was made with.
    if (fields.empty()) {
        if (const std::size_t kept = fields_in_file(file); kept > 0)
            return refuse("NO \"@\" ON THE DESIGN: " + file + " KEPT WITH ITS " + std::to_string(kept) +
                          (kept == 1 ? " FIELD" : " FIELDS"));
    }
    auto dfd = pc::SafeFile::create(file, pc::FileMode::text);
    if (!dfd) return refuse("CAN'T CREATE DFD FILE");
    if (finish(*dfd, fields, "DFD") != 0) return -1;
    auto dat = pc::SafeFile::create(std::string(name) + ".dat", pc::FileMode::text);
    if (!dat) return refuse("CAN'T CREATE DAT FILE");
    if (finish(*dat, "", "DAT") != 0) return -1;
    return write_fields_file(name, field_runs(canvas), props);
}

int write_design(const screen::Canvas& canvas, std::string& design_name, const screen::Region& region,
                 std::uint8_t border, WrittenFiles* written, const DesignFields& fields) {
    WrittenFiles none;
    WrittenFiles& w = written != nullptr ? *written : none;
    if (menu_select("WRITE", 2, 2, 2, 3) == 2) ask_design_name(design_name);
    for (;;) {
        switch (menu_select("WRITESCR", 2, 6, 2, 3)) {
        case 1: w.scr |= write_screen_text(canvas, design_name, region) == 0; break;
        case 2: w.vrm |= write_screen_image(canvas, design_name, region, border) == 0; break;
        case 3: w.prg |= write_dbase_program(canvas, design_name, region, border) == 0; break;
        case 4: w.dfd |= write_field_list(canvas, design_name, fields) == 0; break;
        case 5: return 0;
        case 6: ask_design_name(design_name); break;
        default: break;
        }
    }
}

}  // namespace screenfiles
