/*
 * Carries a command-line program from its arguments to its exit status and writes its results. A
 * usage error is answered the same way whether parsing or run throws it; other exceptions become a
 * message printed under the program's name. The two writers report failure by throwing, so a
 * failed write inside run ends in status 1.
 */
#include "host/tool_main.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <new>
#include <stdexcept>

#include "host/ending_signals.h"
#include "host/fd_io.h"
#include "pc/safe_file.h"

namespace host {

namespace {

std::string reason(int err) { return err != 0 ? std::string(": ") + std::strerror(err) : std::string(); }

}  // namespace

int tool_main(int argc, char** argv, const ProgramText& program, std::span<const pc::OptionSpec> options,
              const std::function<void(const pc::CommandLine&)>& run) {
    const std::vector<std::string_view> args = pc::arguments(argc, argv);
    pc::CommandLine line;
    try {
        line = pc::read_command_line(args, options);
    } catch (const pc::UsageError& e) {
        return answer_usage_error(program, e.what());
    }
    if (const auto status = answer_asked(program, line.asked)) return *status;
    const EndingSignals ending;
    // With the signal ignored, a write past the limit fails with EFBIG, an errno the writers below
    // can put in their message.
    std::signal(SIGXFSZ, SIG_IGN);
    std::string failure;
    try {
        run(line);
        return 0;
    } catch (const pc::UsageError& e) {
        return answer_usage_error(program, e.what());
    } catch (const std::bad_alloc&) {
        failure = "out of memory";
    } catch (const std::exception& e) {
        failure = e.what();
    } catch (...) {
        failure = "an unknown failure";
    }
    // A message of several lines (the problems of a damaged NAME.fields) names us on each.
    std::string said;
    // The <= gives an empty message one named line too. For "a\nb" (size 3) from goes 0, 2, 4: two
    // lines, then the end.
    for (std::size_t from = 0; from <= failure.size();) {
        const std::size_t end = std::min(failure.find('\n', from), failure.size());
        said += std::string(program.name) + ": " + failure.substr(from, end - from) + "\n";
        from = end + 1;
    }
    write_all(STDERR_FILENO, said);
    return 1;
}

void write_whole_file(const std::string& path, std::string_view bytes, pc::Naming naming) {
    // Cleared first, so that a failure which sets no errno gives no stale reason.
    errno = 0;
    auto out = pc::SafeFile::create(path, pc::FileMode::binary, naming);
    if (out && out->write(bytes) && out->commit()) return;
    // Saved before the existence check below, which may change errno.
    const int err = errno;
    const bool kept = naming == pc::Naming::exact ? ::access(path.c_str(), F_OK) == 0 : pc::dos_exists(path);
    throw std::runtime_error("cannot write " + path + reason(err) + (kept ? " (the old one is kept)" : ""));
}

void write_standard_output(std::string_view bytes) {
    errno = 0;
    if (!write_all(STDOUT_FILENO, bytes))
        throw std::runtime_error("cannot write the standard output" + reason(errno));
}

}  // namespace host
