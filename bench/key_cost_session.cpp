/*
 * Measures one key session two ways. In-process, the keys' DOS bytes are queued on a scripted host
 * that copies the screen at each present, giving the frames for a reference to replay. Under
 * callgrind, the same keys go out in their terminal form through a pseudo-terminal, and the cost
 * is read from the profile left on disk. Both runs take one SessionKey list, so its two encodings
 * must name the same key.
 */
#include "key_cost_session.h"

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/scripted_host.h"
#include "painter/painter.h"
#include "pc/machine.h"
#include "pc/run.h"
#include "pty_terminal.h"

namespace bench {

SessionKey plain_key(char c) { return {std::string(1, c), {static_cast<std::uint8_t>(c)}}; }
const SessionKey kEnterKey{"\r", {0x0D}};
const SessionKey kEscKey{"\x1b", {0x1B}};
const SessionKey kTabKey{"\t", {0x09}};
// One key, two encodings of different length: ESC O C on the terminal, and 0 then scan code 4Dh as
// two separate host bytes.
const SessionKey kRightKey{"\x1bOC", {0x00, 0x4D}};

namespace {

class RecordingHost : public host::ScriptedHost {
public:
    std::vector<ShownFrame> frames;
    void present(const pc::Machine& m) override {
        ShownFrame s;
        const auto t = m.video().text();
        std::copy(t.begin(), t.end(), s.text.begin());
        s.cursor_row = static_cast<std::uint8_t>(m.video().cursor_row);
        s.cursor_col = static_cast<std::uint8_t>(m.video().cursor_col);
        s.cursor_hidden = m.video().cursor_hidden();
        frames.push_back(s);
        ScriptedHost::present(m);
    }
};

long long callgrind_total(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        // The first number after the colon is the count: "summary: 1234" gives 1234, as stoll
        // skips the blank. A file that is missing or has neither line gives -1, which leaves ok
        // false.
        if (line.starts_with("summary:") || line.starts_with("totals:")) return std::stoll(line.substr(line.find(':') + 1));
    }
    return -1;
}

}  // namespace

std::vector<ShownFrame> record_painter(const std::string& data_folder, const std::vector<SessionKey>& keys) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("key_cost_record." + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    for (const char* suffix : {".vrm", ".scr", ".dfd"})
        std::filesystem::copy_file(data_folder + "/samples/SAMPLE" + suffix, folder / (std::string("SAMPLE") + suffix),
                                   std::filesystem::copy_options::overwrite_existing);
    const std::filesystem::path previous = std::filesystem::current_path();
    // The painter is given the bare name SAMPLE, so the working directory, which is process-wide,
    // moves to the copies until the run ends.
    std::filesystem::current_path(folder);
    RecordingHost host;
    for (const SessionKey& k : keys)
        for (const std::uint8_t b : k.dos) host.key(b);
    pc::Machine machine(host);
    pc::run_program(machine, [] { painter::run_painter({"SAMPLE"}); });
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(folder);
    return host.frames;
}

RunCost run_under_callgrind(const std::vector<std::string>& argv, const std::string& folder,
                            const std::vector<SessionKey>& keys, const std::string& dump_before) {
    using std::chrono::milliseconds;
    const std::string out = folder + "/callgrind.out";
    std::vector<std::string> cmd = {"valgrind", "--tool=callgrind", "--log-file=" + folder + "/valgrind.log",
                                    "--callgrind-out-file=" + out};
    if (!dump_before.empty()) cmd.push_back("--dump-before=" + dump_before);
    cmd.insert(cmd.end(), argv.begin(), argv.end());
    RunCost cost;
    {
        tp::PtyTerminal t(tp::PtyOptions{cmd, {"LANG=C.UTF-8", "ESCDELAY=25"}, folder, 25, 80});
        if (!t.wait_until([&] { return !t.output().empty(); }, std::chrono::seconds(120))) return cost;
        t.settle(milliseconds(400), std::chrono::seconds(60));
        for (const SessionKey& k : keys) {
            // Taken before the send, so that even an immediate answer to Esc changes the size.
            const std::size_t before = t.output().size();
            t.send(k.terminal);
            // A lone Esc must be read alone: what it opens is drawn before the next key goes.
            if (k.terminal == "\x1b") t.wait_until([&] { return t.output().size() != before; }, std::chrono::seconds(30));
            t.settle(milliseconds(120), std::chrono::seconds(30));
        }
        // Callgrind writes its final totals as the program ends, so the exit must come before the
        // profile is read. A timeout returns with ok still false.
        const auto status = t.wait_exit(std::chrono::seconds(60));
        if (!status) return cost;
        cost.bytes = static_cast<long long>(t.output().size());
    }
    // With --dump-before the dumps are numbered from 1, so ".1" holds the cost up to the first
    // call of that function.
    cost.instructions = callgrind_total(dump_before.empty() ? out : out + ".1");
    cost.ok = cost.instructions > 0;
    return cost;
}

}  // namespace bench
