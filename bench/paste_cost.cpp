// The cost of a paste from the terminal of 100,000 characters (box lines, accented
// letters, curly quotes, tabs, CR LF; most of it beyond row 24 or column 80): in the
// program, its bytes decoded as the terminal host decodes them, its cells written by
// the editor as one step to undo, and the frames drawn after it by the terminal host's
// frame writer, beside the frame of one typed key and a full repaint; then on a
// pseudo-terminal, the whole paste sent to the painter in bracketed-paste mode, from
// its first byte to the frame that shows it.
//   paste_cost [CHARACTERS]
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/frame_writer.h"
#include "host/paste_decoder.h"
#include "host/scripted_host.h"
#include "painter/editor_loop.h"
#include "pc/charset.h"
#include "pc/machine.h"
#include "pc/run.h"
#include "pty_terminal.h"
#include "screen/screen_ops.h"

namespace {

using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

// Lines of 80 characters ended by CR LF, the line number at the start of each.
std::string paste_text(int characters) {
    static const std::u32string kLine = U"┌─┐ Größe “quoted” — naïve ╔═╗ █▓▒░ ►◄↑↓ é\tafter a tab ¿ñ? x";
    std::string s;
    int n = 0, line = 0;
    while (n < characters) {
        std::string number = std::to_string(++line) + " ";
        s += number;
        n += static_cast<int>(number.size());
        for (std::size_t i = 0; n < characters && i < 80 - number.size(); ++i, ++n) s += pc::utf8_encode(kLine[i % kLine.size()]);
        s += "\r\n";
        n += 2;
    }
    return s;
}

struct FrameCost {
    std::size_t bytes = 0;
    double ms = 0;
};

// Renders every frame the machine asks for, as the terminal host does.
class FramingHost : public host::ScriptedHost {
public:
    host::FrameWriter writer{host::TermCaps{}};
    std::vector<FrameCost> frames;
    void present(const pc::Machine& m) override {
        const auto start = Clock::now();
        const pc::Video& v = m.video();
        host::Frame f{v.text()};
        f.damage = &v.damage();
        f.cursor_row = v.cursor_row;
        f.cursor_col = v.cursor_col;
        const std::size_t n = writer.render(f).size();
        frames.push_back({n, ms_since(start)});
        ScriptedHost::present(m);
    }
};

struct InProcess {
    double decode_ms = 1e9, write_ms = 1e9, frame_ms = 1e9, repaint_ms = 1e9;
    std::size_t frames = 0, frame_bytes = 0, repaint_bytes = 0, cells = 0;
};

// The editor on a blank design: the first frame (a full repaint) shows it, then the
// paste (or the script's keys) is written and the frames after it are drawn, until the
// script runs out.
InProcess run_once(const std::string& bytes, const std::function<void(FramingHost&)>& input) {
    FramingHost host;
    auto machine = std::make_unique<pc::Machine>(host);
    painter::EditorState st;
    screen::Canvas canvas;
    std::string name = "BENCH";
    InProcess r;
    pc::MachineScope scope(*machine);
    for (std::int16_t row = 1; row <= 25; ++row)
        for (std::int16_t c = 1; c <= 80; ++c) screen::screen_put_cell(row, c, ' ', 0x07);
    painter::redraw_pass(st, canvas, name);

    auto start = Clock::now();
    host::PasteDecoder decoder;
    for (const char c : bytes) decoder.take(static_cast<std::uint8_t>(c));
    pc::Paste paste = decoder.finish();
    r.decode_ms = ms_since(start);
    for (const auto& line : paste.lines) r.cells += line.size();
    if (!bytes.empty()) host.paste(std::move(paste));
    input(host);
    painter::EditorMouse mouse;
    start = Clock::now();
    try {
        for (;;) painter::handle_input(st, canvas, name, mouse, screen::read_input_or_paste());
    } catch (const pc::InputExhausted&) {
    }
    const double all = ms_since(start);
    r.repaint_ms = host.frames.at(0).ms;
    r.repaint_bytes = host.frames.at(0).bytes;
    r.frames = host.frames.size() - 1;
    r.frame_ms = r.frame_bytes = 0;
    for (std::size_t i = 1; i < host.frames.size(); ++i) {
        r.frame_ms += host.frames[i].ms;
        r.frame_bytes += host.frames[i].bytes;
    }
    r.write_ms = all - r.frame_ms - r.repaint_ms;
    return r;
}

void keep_best(InProcess& best, const InProcess& r) {
    best.decode_ms = std::min(best.decode_ms, r.decode_ms);
    best.write_ms = std::min(best.write_ms, r.write_ms);
    best.frame_ms = std::min(best.frame_ms, r.frame_ms);
    best.repaint_ms = std::min(best.repaint_ms, r.repaint_ms);
    best.frames = r.frames;
    best.frame_bytes = r.frame_bytes;
    best.repaint_bytes = r.repaint_bytes;
    best.cells = r.cells;
}

// Milliseconds from the first byte of the paste sent to the painter on a pty to the frame
// that shows its last row.
double on_a_terminal(const std::string& bytes) {
    const auto folder = std::filesystem::temp_directory_path() / ("paste_cost." + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    tp::PtyTerminal t(tp::PtyOptions{{PASTE_COST_PAINTER, "BENCH"}, {"LANG=C.UTF-8", "TEXTPAINTER_SCREENS=" PASTE_COST_DATA}, folder.string(), 25, 80});
    t.send(" ");
    t.wait_until([&] { return t.screen().row_text(25).starts_with("ESC for MENU"); });
    t.settle(std::chrono::milliseconds(100));
    const auto start = Clock::now();
    t.send("\x1b[200~" + bytes + "\x1b[201~");
    const bool shown = t.wait_until([&] { return t.screen().row_text(24).starts_with("24 "); }, std::chrono::seconds(60));
    const double ms = ms_since(start);
    t.kill(SIGKILL);
    std::filesystem::remove_all(folder);
    return shown ? ms : -1;
}

}  // namespace

int main(int argc, char** argv) {
    const int characters = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100000;
    const std::string bytes = paste_text(characters);
    constexpr int kRuns = 20;
    InProcess paste, key;
    for (int i = 0; i < kRuns; ++i) {
        keep_best(paste, run_once(bytes, [](FramingHost&) {}));
        keep_best(key, run_once("", [](FramingHost& h) { h.type("x"); }));
    }
    std::printf("A paste of %d characters (%zu bytes of UTF-8), in the program, best of %d runs:\n", characters,
                bytes.size(), kRuns);
    std::printf("  decoded to code page 437       %8.3f ms  (%zu of its characters and tabs kept)\n", paste.decode_ms, paste.cells);
    std::printf("  written by the editor          %8.3f ms  (one step to undo)\n", paste.write_ms);
    std::printf("  frames after it                %8zu     %.3f ms, %zu bytes\n", paste.frames, paste.frame_ms,
                paste.frame_bytes);
    std::printf("A typed key, beside it:\n");
    std::printf("  written by the editor          %8.3f ms\n", key.write_ms);
    std::printf("  frames after it                %8zu     %.3f ms, %zu bytes\n", key.frames, key.frame_ms, key.frame_bytes);
    std::printf("A full repaint of the blank design: %.3f ms, %zu bytes\n", paste.repaint_ms, paste.repaint_bytes);
    std::fflush(stdout);
    double terminal = 1e9;
    for (int i = 0; i < 5; ++i) {
        const double ms = on_a_terminal(bytes);
        if (ms < 0) {
            std::printf("On a pseudo-terminal: the paste never showed\n");
            return 1;
        }
        terminal = std::min(terminal, ms);
    }
    std::printf("The painter on a pseudo-terminal (80 x 25), the paste's first byte sent to its frame shown:\n"
                "  %.1f ms, best of 5\n",
                terminal);
    return paste.frames == 1 ? 0 : 1;
}
