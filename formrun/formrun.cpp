#include "formrun/formrun.h"

#include <algorithm>
#include <optional>

#include "formrun/checked_answers.h"
#include "formrun/field_list.h"
#include "formrun/field_rules.h"
#include "pc/dosfile.h"
#include "pc/line_input.h"
#include "pc/machine.h"
#include "pc/program_exit.h"
#include "screen/canvas.h"
#include "screen/colours.h"
#include "screen/screen_ops.h"
#include "screenfiles/design_name.h"

namespace formrun {

namespace {

constexpr int kScreenLines = screen::kDesignRows;

// The properties of every field, when the form has NAME.fields.
using Rules = std::optional<std::vector<screenfiles::FieldProps>>;

void set_default_colours() {
    const std::string text = screen::colour_spec_to_ansi("low white black", screen::AnsiStyle::separate);
    screen::ansi_goto(1, 1);
    screen::console_print(text);
}

void show_screen_lines(const std::string& name) {
    auto file = pc::DosFile::open_read(name, pc::FileMode::text);
    if (!file) pc::fatal_reading(name);
    for (int n = 1; n <= kScreenLines; ++n) {
        auto line = file->read_line(pc::kLineBuffer);
        if (!line) break;
        std::string text = without_line_end(std::move(*line));
        std::replace(text.begin(), text.end(), '@', ' ');
        screen::ansi_goto(static_cast<std::int16_t>(n), 1);
        // Printing stops where the screen would scroll, so what is drawn stays where
        // the file drew it.
        if (!screen::console_print_until_scroll(text)) break;
    }
    file->close();
}

std::vector<FieldDef> read_fields(const std::string& name) {
    auto file = pc::DosFile::open_read(name, pc::FileMode::text);
    if (!file) pc::fatal_reading(name);
    std::vector<FieldDef> fields = read_field_list(*file);
    file->close();
    return fields;
}

// Each field a bar of blanks in its colour, with its picture's literals where it has one.
void draw_fields(const std::vector<FieldDef>& fields, const Rules& rules) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const FieldDef& f = fields[i];
        screen::ansi_goto(f.row, f.column);
        screen::console_print(f.colour);
        screen::console_print(rules ? empty_bar(f, (*rules)[i]) : std::string(field_cells(f), ' '));
    }
}

// Exit status after Ctrl-C at the console, as a shell reports a program it interrupted.
constexpr int kInterrupted = 130;

// After the input has ended the later fields are still visited but take nothing: at
// the console a second read would wait for keys again. Ctrl-C ends the run the way
// DOS's own break does, with the answers so far kept; false then.
bool fill_in(const std::vector<FieldDef>& fields, pc::DosFile& data) {
    bool input_open = true;
    for (const FieldDef& f : fields) {
        screen::ansi_goto(f.row, f.column);
        screen::console_print(f.colour);
        if (!input_open) continue;
        // A field takes no more characters than it has cells, so typing never runs
        // past its end on the screen; the rest of a longer line is dropped.
        const pc::LineInput answer = pc::read_line(pc::machine(), std::min(field_cells(f), kAnswerMax));
        if (answer.interrupted) return false;
        data.write(answer.text);
        if (answer.complete)
            data.write("\n");
        else
            input_open = false;
    }
    return true;
}

}  // namespace

void formrun(const std::vector<std::string>& words) {
    // A name given as the shell completes it (SAMPLE.scr) is the design SAMPLE.
    const std::string base = words.empty() ? std::string() : screenfiles::design_name(words.front());
    const std::string scr_name = base + ".scr";
    const std::string dfd_name = base + ".dfd";
    const std::string dat_name = base + ".dat";

    set_default_colours();
    show_screen_lines(scr_name);
    const std::vector<FieldDef> fields = read_fields(dfd_name);
    const Rules rules = read_field_rules(base, fields);
    draw_fields(fields, rules);

    auto data = pc::DosFile::create(dat_name, pc::FileMode::text);
    if (!data) pc::fatal("\nERROR CREATING <" + dat_name + "> ");
    const bool filled = rules ? fill_in_checked(fields, *rules, *data) : fill_in(fields, *data);
    // Answers that did not reach the disk are a failure, not a filled-in form.
    if (!data->close()) pc::fatal("\nERROR WRITING <" + dat_name + "> ");
    if (!filled) pc::exit_program(kInterrupted);

    set_default_colours();
}

}  // namespace formrun
