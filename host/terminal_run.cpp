#include "host/terminal_run.h"

#include <signal.h>
#include <unistd.h>

#include <exception>
#include <memory>
#include <optional>

#include "host/command_answers.h"
#include "host/ending_signals.h"
#include "host/handled_signals.h"
#include "host/fd_io.h"
#include "host/stream_host.h"
#include "host/terminal_host.h"
#include "pc/command_line.h"
#include "pc/end_message.h"
#include "pc/machine.h"
#include "pc/program_exit.h"
#include "pc/rescue_copy.h"
#include "pc/run.h"

namespace host {

int run_main(const std::function<void()>& program, Screen screen, Mouse mouse, Paste paste) {
    for (const int sig : kWriteErrorSignals) signal(sig, SIG_IGN);
    const EndingSignals ending;

    // Kept for an ending signal from the moment it is known: a hang-up while the
    // terminal is given back or the copy is written says it too.
    pc::Outcome outcome;
    try {
        std::unique_ptr<TerminalHost> terminal;
        if (screen == Screen::used && isatty(STDOUT_FILENO) != 0)
            terminal = TerminalHost::open(mouse == Mouse::used, paste == Paste::used);
        if (terminal) {
            pc::Machine machine(*terminal);
            outcome = pc::run_program(machine, program);
            pc::keep_end_message(outcome.stderr_text);
            terminal->present(machine);
        } else {
            StreamHost stream;
            pc::Machine machine(stream);
            outcome = pc::run_program(machine, program);
            pc::keep_end_message(outcome.stderr_text);
        }
    } catch (const std::exception& e) {
        // The terminal is restored by now; say what went wrong on it.
        pc::keep_end_message({});
        outcome = pc::Outcome{pc::kFatalStatus, pc::fatal_text(e.what()), false};
        pc::keep_end_message(outcome.stderr_text);
    }
    // Any end but the one its user asked for leaves the unsaved work beside its files.
    pc::write_rescue_copy();
    pc::say_end_message(STDERR_FILENO);
    pc::report_rescue_copy(STDERR_FILENO);
    return outcome.status;
}

int program_main(int argc, char** argv, std::string_view name, std::string_view help, std::string_view no_name,
                 const std::function<void(const std::vector<std::string>&)>& program, Screen screen, Mouse mouse,
                 Paste paste) {
    const std::size_t usage_end = help.find("\n\n");
    const std::string_view usage = usage_end == std::string_view::npos ? help : help.substr(0, usage_end + 1);
    const ProgramText text{name, usage, help.substr(usage.size())};
    std::optional<pc::CommandLine> line;
    std::string fault;
    try {
        line = pc::read_command_line(pc::arguments(argc, argv));
    } catch (const pc::UsageError& e) {
        fault = e.what();
    }
    if (line)
        if (const auto status = answer_asked(text, line->asked)) return *status;
    try {
        (void)pc::command_words(argc, argv);
    } catch (const pc::ProgramExit& e) {
        write_all(STDERR_FILENO, e.stderr_text);
        return e.status;
    }
    if (!line) return answer_usage_error(text, fault);
    if (line->names.size() > 1)
        return answer_usage_error(text, "one name at a time: '" + std::string(line->names[0]) + "' and '" +
                                            std::string(line->names[1]) + "'");
    // An empty word names nothing, as no word of a DOS command line is empty.
    if (line->names.empty() || line->names.front().empty()) {
        write_all(STDERR_FILENO, std::string(no_name) + std::string(usage));
        return pc::kFatalStatus;
    }
    const std::vector<std::string> words{std::string(line->names.front())};
    return run_main([&] { program(words); }, screen, mouse, paste);
}

}  // namespace host
