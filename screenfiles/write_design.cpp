#include "screenfiles/write_design.h"

#include <optional>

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

bool ask_design_name(std::string& design_name) {
    constexpr std::string_view kPrompt = "FILE NAME (no suffix)>";
    for (;;) {
        screen::show_message_line(kPrompt);
        // The name is typed a blank after the prompt.
        screen::ansi_goto(screen::kStatusRow, static_cast<std::int16_t>(kPrompt.size() + 2));
        std::string typed;
        if (input_line(typed, kNewNameMax, LineEsc::leaves) != 0) return false;
        // Files named ".scr" and the like are not what anyone wants.
        if (typed.empty()) {
            show_write_failure("NO NAME TYPED, FILE NAME KEPT: " + design_name);
            return true;
        }
        // A slash would put the file elsewhere.
        const std::string name = screenfiles::design_name(typed);
        if (!refused_name_character(name)) {
            design_name = name;
            return true;
        }
        show_write_failure("A FILE NAME HOLDS NO CONTROL KEY, BLANK OR \"*+,./:;<=>?[\\]|");
    }
}

namespace {

// A refusal, and no file to write.
std::nullopt_t refused(std::string_view message) {
    show_write_failure(message);
    return std::nullopt;
}

// The APPEND, TXTMODE and BLANK menus; nullopt when the file is not to be written.
std::optional<ScreenTextModes> ask_screen_text_modes(const std::string& file) {
    ScreenTextModes modes;
    // Only asked here: the file is made once the menus are answered, so that nothing
    // waits in the folder while the user chooses. A file that cannot be opened for
    // writing counts as absent: making it anew then fails with its message.
    if (pc::dos_can_write(file)) {
        switch (menu_select("APPEND", 2, 3, 2, 7)) {
        case 2:
            if (!pc::SafeFile::can_append(file)) return refused("CAN'T APPEND SCR FILE");
            modes.append = true;
            break;
        case 3:
            if (!pc::SafeFile::can_create(file)) return refused("CAN'T CREATE SCR FILE");
            break;
        default: return std::nullopt;
        }
    } else if (!pc::SafeFile::can_create(file)) {
        return refused("CAN'T CREATE SCR FILE");
    }
    modes.mode = static_cast<TextMode>(menu_select("TXTMODE", 2, 3, 2, 7));
    modes.clear_first = modes.mode == TextMode::ansi && menu_select("BLANK", 2, 2, 2, 3) == 1;
    return modes;
}

}  // namespace

int write_screen_text(const screen::Canvas& canvas, std::string_view name, const screen::Region& region) {
    const std::optional<ScreenTextModes> modes = ask_screen_text_modes(std::string(name) + ".scr");
    if (!modes) return -1;
    return write_screen_text(canvas, name, region, *modes);
}

int write_screen_text(const screen::Canvas& canvas, std::string_view name, const screen::Region& region,
                      const ScreenTextModes& modes) {
    const std::string file = std::string(name) + ".scr";
    const bool append = modes.append && pc::dos_can_write(file);
    auto out = append ? pc::SafeFile::append(file, pc::FileMode::text) : pc::SafeFile::create(file, pc::FileMode::text);
    if (!out) return refuse(append ? "CAN'T APPEND SCR FILE" : "CAN'T CREATE SCR FILE");
    if (finish(*out, encode_screen_text(canvas, region, modes.mode, modes.clear_first), "SCR") != 0) return -1;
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

namespace {

// The output's entry in the list: the one there, or a new one at its end.
WriteChoice& entry(std::vector<WriteChoice>& chosen, WriteOutput output) {
    for (WriteChoice& c : chosen)
        if (c.output == output) return c;
    return chosen.emplace_back(WriteChoice{output, {}});
}

template <typename Files>
auto& written_flag(Files& w, WriteOutput output) {
    switch (output) {
    case WriteOutput::scr: return w.scr;
    case WriteOutput::vrm: return w.vrm;
    case WriteOutput::prg: return w.prg;
    case WriteOutput::dfd: break;
    }
    return w.dfd;
}

int write_output(const screen::Canvas& canvas, std::string_view name, const screen::Region& region,
                 std::uint8_t border, const WriteChoice& c, const DesignFields& fields) {
    switch (c.output) {
    case WriteOutput::scr: return write_screen_text(canvas, name, region, c.scr);
    case WriteOutput::vrm: return write_screen_image(canvas, name, region, border);
    case WriteOutput::prg: return write_dbase_program(canvas, name, region, border);
    case WriteOutput::dfd: break;
    }
    return write_field_list(canvas, name, fields);
}

}  // namespace

bool was_written(const WrittenFiles& written, WriteOutput output) { return written_flag(written, output); }

std::vector<std::string> output_files(std::string_view name, WriteOutput output) {
    const std::string n(name);
    switch (output) {
    case WriteOutput::scr: return {n + ".scr"};
    case WriteOutput::vrm: return {n + ".vrm"};
    case WriteOutput::prg: return {n + ".prg"};
    case WriteOutput::dfd: break;
    }
    return {n + ".dfd", n + ".dat"};
}

WrittenFiles write_again(const screen::Canvas& canvas, std::string_view name, const screen::Region& region,
                         std::uint8_t border, std::span<const WriteChoice> outputs, const DesignFields& fields) {
    WrittenFiles w;
    for (const WriteChoice& c : outputs)
        written_flag(w, c.output) |= write_output(canvas, name, region, border, c, fields) == 0;
    return w;
}

int write_design(const screen::Canvas& canvas, std::string& design_name, const screen::Region& region,
                 std::uint8_t border, WriteReport* report, const DesignFields& fields) {
    WriteReport none;
    WriteReport& rep = report != nullptr ? *report : none;
    // Esc in the name prompt goes back to the WRITE menu, the name as it was.
    for (;;)
        if (menu_select("WRITE", 2, 2, 2, 3) != 2 || ask_design_name(design_name)) break;
    for (;;) {
        const int choice = menu_select("WRITESCR", 2, 6, 2, 3);
        if (choice == 5) return 0;
        if (choice == 6) {
            ask_design_name(design_name);
            continue;
        }
        if (choice < 1 || choice > 4) continue;
        WriteChoice c{static_cast<WriteOutput>(choice), {}};
        // The screen file is chosen only once its menus are answered.
        if (c.output == WriteOutput::scr) {
            const std::optional<ScreenTextModes> modes = ask_screen_text_modes(design_name + ".scr");
            if (!modes) continue;
            c.scr = *modes;
        }
        entry(rep.chosen, c.output) = c;
        written_flag(rep.written, c.output) |= write_output(canvas, design_name, region, border, c, fields) == 0;
    }
}

}  // namespace screenfiles
