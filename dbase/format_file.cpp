#include "dbase/format_file.h"

#include <algorithm>
#include <cctype>

#include "dbase/database_choice.h"
#include "dbase/dbf_header.h"
#include "pc/key_codes.h"
#include "pc/safe_file.h"
#include "screen/colours.h"
#include "screen/cursor_step.h"
#include "screen/screen_ops.h"
#include "screenfiles/menu.h"
#include "screenfiles/write_design.h"

namespace dbase {

namespace {

using screen::at;

constexpr std::size_t kPictureMax = 70;

void put(int row, int col, std::uint8_t ch, std::uint8_t attr) {
    screen::screen_put_cell(static_cast<std::int16_t>(row), static_cast<std::int16_t>(col), ch, attr);
}

// The field's last column on its row.
int field_end(Placement p, int length) { return std::min(p.col + length - 1, pc::kCols); }

// Shows the field in its highlight colours; returns the highlight of its last cell.
std::uint8_t show_field(const screen::Canvas& canvas, Placement p, int length) {
    std::uint8_t highlight = 0;
    for (int c = p.col; c <= field_end(p, length); ++c) {
        highlight = screenfiles::highlight_attribute(canvas.attrs[at(p.row, c)]);
        put(p.row, c, canvas.chars[at(p.row, c)], highlight);
    }
    return highlight;
}

void restore_field(const screen::Canvas& canvas, Placement p, int length) {
    for (int c = p.col; c <= field_end(p, length); ++c)
        put(p.row, c, canvas.chars[at(p.row, c)], canvas.attrs[at(p.row, c)]);
}

// An xBase program stops at a get of a variable that does not exist, and nothing else
// creates a prompt's: unless the calling program did, it is made empty, of the type
// of the database field the prompt was placed for.
std::string prompt_creation(int number, std::string_view type, int length) {
    const std::string name = "prompt" + std::to_string(number);
    const char t = type.empty() ? 'C' : static_cast<char>(std::toupper(static_cast<unsigned char>(type[0])));
    std::string value;
    if (t == 'N' || t == 'F') value = "0";
    else if (t == 'D') value = "ctod(\"\")";
    else if (t == 'L') value = ".f.";
    else value = "space(" + std::to_string(std::max(length, 1)) + ")";
    return "if type(\"" + name + "\")=\"U\"\n" + name + "=" + value + "\nendif\n";
}

std::string at_line(Placement p, std::string_view command) {
    std::string line = "@";
    line += std::to_string(p.row - 1) + "," + std::to_string(p.col - 1) + " ";
    return line += command;
}

}  // namespace

int placement_key(int& row, int& col, int last_col) {
    const screen::Grid grid{screen::kDesignGrid.rows, static_cast<std::int16_t>(last_col), screen::kDesignGrid.tab};
    for (;;) {
        const pc::Key k = screen::read_key();
        if (k == pc::ordinary_key(pc::key::kEnter)) return 0;
        const screen::Position from{static_cast<std::int16_t>(row), static_cast<std::int16_t>(col)};
        if (const auto to = screen::cursor_step(from, k, {grid, screen::kArrowKeys})) {
            row = to->row;
            col = to->col;
            return 1;
        }
        screen::beep();
    }
}

int last_field_column(int length) { return std::clamp(pc::kCols - length + 1, 1, pc::kCols); }

Placement place_field(screen::Canvas& canvas, int length) {
    // A field past column 80 would run on into the next row in dBASE and wrap here.
    const int last_col = last_field_column(length);
    Placement p;
    p.col = std::min(p.col, last_col);
    Placement shown = p;
    std::uint8_t highlight = show_field(canvas, p, length);
    int key;
    do {
        key = placement_key(p.row, p.col, last_col);
        restore_field(canvas, shown, length);
        highlight = show_field(canvas, p, length);
        shown = p;
    } while (key != 0);
    for (int c = p.col; c <= field_end(p, length); ++c) {
        canvas.chars[at(p.row, c)] = '@';
        put(p.row, c, '@', highlight);
    }
    return p;
}

int generate_format_file(screen::Canvas& canvas, std::string_view name) {
    screen::cursor_visible(0);
    int prompts = 0;
    bool read_wanted = false;

    const std::string database = choose_database();
    if (begins_with(database, "NONE")) return 0;
    // Any file may be named .DBF; its bytes must not become field names.
    if (const auto fault = dbf_file_fault(database)) {
        screenfiles::show_write_failure(database + " IS NOT A DBASE DATABASE (" + *fault + "); NO FORMAT FILE MADE");
        return 0;
    }
    const std::string indexes = choose_indexes();

    // The whole design name, so that WRITE finds the file beside the design's others.
    // A format file that cannot be made is no reason to end the painter and lose the
    // design: the command ends with a message, and the file is replaced whole or not
    // at all.
    auto file = pc::SafeFile::create(std::string(name) + ".FMT", pc::FileMode::text);
    if (!file) {
        screenfiles::show_write_failure("CAN'T CREATE FMT FILE");
        screen::cursor_visible(1);
        return 0;
    }
    std::string use = "use " + database;
    if (!indexes.empty()) use += " index " + indexes;
    file->write(use + "\n");

    for (;;) {
        const FieldTable table = read_dbf_fields(database);
        const std::optional<ChosenField> field = choose_field(table);
        if (!field) break;
        screen::cursor_visible(0);
        const int type = screenfiles::menu_select("FLDTYPE", 2, 3, 2, 7);
        std::string picture;
        int length = field->length;
        if (screenfiles::menu_select("PICTURE", 2, 2, 2, 3) == 2) {
            constexpr std::string_view kPrompt = "PICTURE >";
            screen::show_message_line(kPrompt);
            screen::ansi_goto(screen::kStatusRow, static_cast<std::int16_t>(kPrompt.size() + 1));
            std::string text;
            screenfiles::input_line(text, kPictureMax);
            picture = "picture '" + text + "'";
            length = static_cast<int>(text.size());
        }
        screen::cursor_visible(0);
        screen::show_message_line("<< POSITION FIELD USING CURSOR KEYS >>");
        const Placement p = place_field(canvas, length);

        const std::string colour = screen::dbase_colour_text(canvas.attrs[at(p.row, p.col)]);
        std::string lines;
        if (type == 3) lines += prompt_creation(++prompts, field->type, length);
        lines += "set color to " + colour + "," + colour + "\n";
        if (type == 1) {
            lines += at_line(p, "say " + field->name + " " + picture + "\n");
        } else if (type == 2) {
            lines += at_line(p, "get " + field->name + " " + picture + "\n");
            read_wanted = true;
        } else {
            lines += at_line(p, "get prompt" + std::to_string(prompts) + " " + picture + "\n");
            read_wanted = true;
        }
        file->write(lines);
    }
    if (read_wanted) file->write("read\n");
    if (!file->commit()) screenfiles::show_write_failure("CAN'T WRITE FMT FILE");
    screen::cursor_visible(1);
    return 0;
}

}  // namespace dbase
