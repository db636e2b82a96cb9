#include "formrun/checked_answers.h"

#include <string>
#include <variant>

#include "pc/dosfile.h"
#include "pc/line_input.h"
#include "pc/machine.h"
#include "screen/canvas.h"
#include "screen/colours.h"
#include "screen/screen_ops.h"
#include "screenfiles/field_check.h"

namespace formrun {

namespace {

constexpr std::int16_t kMessageRow = 25;
constexpr std::uint8_t kMessageColour = screen::kMessageAttribute;  // bright white on red
constexpr std::uint8_t kHelpColour = 0x70;                          // black on light grey
constexpr std::uint8_t kBlankColour = screen::kDefaultAttribute;
constexpr char kHiddenEcho = '*';
// A redirected line is read whole, so that one longer than its field is refused, not
// cut down to an answer nobody gave.
constexpr std::size_t kWholeLine = pc::kLineBuffer;

std::string colour_text(std::uint8_t attribute) {
    return screen::colour_spec_to_ansi(screen::attribute_to_colour_spec(attribute), screen::AnsiStyle::separate);
}

// Row 25 while the form is filled in: as the screen file left it until a field has
// help or an answer is refused; then the help of the field the cursor is in, a
// refusal's message until the next key, or blanks.
class MessageRow {
public:
    // The row as a field shows it when nothing was refused: its help, or blanks once
    // the row has been written.
    void show_help(const std::string& help) {
        if (help.empty()) {
            if (shows_ == Shows::screen_file || shows_ == Shows::blank) return;
            draw("", kBlankColour);
            shows_ = Shows::blank;
            return;
        }
        if (shows_ == Shows::help && help == help_) return;
        draw(help, kHelpColour);
        shows_ = Shows::help;
        help_ = help;
    }

    void show_message(const std::string& message) {
        draw(message, kMessageColour);
        shows_ = Shows::message;
    }

    bool shows_message() const { return shows_ == Shows::message; }

    // Blanks again once the form is done where a help was shown. A message stays: the
    // input ended on a refused answer, and it says why that field has none.
    void clear() {
        if (shows_ == Shows::help) {
            draw("", kBlankColour);
            shows_ = Shows::blank;
        }
    }

private:
    enum class Shows { screen_file, blank, help, message };

    static void draw(const std::string& text, std::uint8_t attribute) {
        std::string row = text.substr(0, pc::kCols);
        row.resize(pc::kCols, ' ');
        screen::ansi_goto(kMessageRow, 1);
        screen::console_print(colour_text(attribute));
        // The last cell of the screen: printing stops before anything would scroll.
        screen::console_print_until_scroll(row);
    }

    Shows shows_ = Shows::screen_file;
    std::string help_;
};

void go_to(const FieldDef& f) {
    screen::ansi_goto(f.row, f.column);
    screen::console_print(f.colour);
}

// Cut or filled with blanks to the field's cells.
void draw_in_field(const FieldDef& f, std::string text) {
    text.resize(field_cells(f), ' ');
    go_to(f);
    screen::console_print(text);
}

}  // namespace

std::string empty_bar(const FieldDef& f, const screenfiles::FieldProps& props) {
    return screenfiles::empty_field(props, static_cast<int>(field_cells(f)));
}

namespace {

enum class Asked { answered, input_ended, interrupted };

// One field until it takes an answer or the input ends.
Asked ask(const FieldDef& f, const screenfiles::FieldProps& p, MessageRow& message_row, pc::DosFile& data) {
    pc::Machine& machine = pc::machine();
    const std::size_t cells = field_cells(f);
    const std::string help = screenfiles::cp437_text(p.help);
    message_row.show_help(help);
    go_to(f);
    pc::LineEcho echo;
    if (p.hidden) echo.mask = kHiddenEcho;
    // A refusal's message stays until the next key; then the help comes back.
    echo.first_key = [&] {
        if (!message_row.shows_message()) return;
        message_row.show_help(help);
        go_to(f);
    };
    for (;;) {
        const pc::LineInput answer =
            pc::read_line(machine, machine.host().stdin_is_console() ? cells : kWholeLine, echo);
        if (answer.interrupted) return Asked::interrupted;
        // The input ended with nothing typed: no answer at all.
        if (!answer.complete && answer.text.empty()) return Asked::input_ended;
        const auto checked = screenfiles::check_answer(p, static_cast<int>(cells), answer.text);
        if (const auto* accepted = std::get_if<screenfiles::Accepted>(&checked)) {
            // A value that does not fit its field (-.5 as -0.5 in 3 cells) is shown as
            // it was typed.
            const std::string shown = screenfiles::shown_value(p, accepted->value);
            draw_in_field(f, shown.size() <= cells ? shown : screenfiles::shown_value(p, answer.text));
            data.write(accepted->value);
            if (!answer.complete) return Asked::input_ended;
            data.write("\n");
            return Asked::answered;
        }
        message_row.show_message(std::get<screenfiles::Refused>(checked).message);
        if (!answer.complete) return Asked::input_ended;
        draw_in_field(f, empty_bar(f, p));
        go_to(f);
    }
}

}  // namespace

bool fill_in_checked(const std::vector<FieldDef>& fields, const std::vector<screenfiles::FieldProps>& props,
                     pc::DosFile& data) {
    MessageRow message_row;
    bool input_open = true;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // After the end of the input the later fields are still visited, as without
        // NAME.fields, and take nothing.
        if (!input_open) {
            go_to(fields[i]);
            continue;
        }
        const Asked asked = ask(fields[i], props[i], message_row, data);
        if (asked == Asked::interrupted) return false;
        input_open = asked == Asked::answered;
    }
    message_row.clear();
    return true;
}

}  // namespace formrun
