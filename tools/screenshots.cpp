// Pictures of the painter at work, for the README: runs the painter on a design with a
// fixed list of keys and, each time the painter waits for the key that a shot comes
// before, draws the whole screen (25 rows, status line included) as vrmexport would,
// into OUT/painter-SHOT.png. A screen image would not do as a go-between: loading one
// turns every "@" into a blank.
//
//   screenshots FOLDER NAME OUT    the painter in FOLDER on design NAME
#include <unistd.h>

#include <cstdio>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "export/cell_font.h"
#include "export/png.h"
#include "export/raster.h"
#include "painter/painter.h"
#include "pc/machine.h"
#include "pc/run.h"
#include "pc/safe_file.h"
#include "pc/key_codes.h"

namespace {

struct Step {
    const char* shot;  // taken before the keys of the step; nullptr for none
    std::vector<std::uint8_t> keys;
};

namespace k = pc::key;

// The design in the editor, the main menu over it with the bar on Help, the palette.
// The title and help screens are screen files of their own, which vrmexport draws.
const std::vector<Step> kSteps = {
    {nullptr, {' '}},
    {"editor", {k::kEsc, 'H'}},
    {"menu", {k::kEsc, k::kEsc, 'P', k::kEnter}},
    {"palette", {k::kEsc}},
};

class Photographer : public pc::HostPort {
public:
    Photographer(std::string out, const exporter::CellFont& font) : out_(std::move(out)), font_(font) {}

    bool failed = false;

    void present(const pc::Machine&) override {}
    void bell() override {}
    int run_command(pc::Machine&, const std::string&, const std::string&) override { return -1; }

    void wait_for_keys(pc::Machine& machine, std::deque<std::uint8_t>& queue) override {
        while (keys_.empty()) {
            if (step_ == kSteps.size()) throw pc::InputExhausted{};
            const Step& s = kSteps[step_++];
            if (s.shot != nullptr) take(machine, s.shot);
            keys_.assign(s.keys.begin(), s.keys.end());
        }
        queue.push_back(keys_.front());
        keys_.pop_front();
    }

private:
    void take(const pc::Machine& machine, const std::string& shot) {
        exporter::ScreenCells cells;
        cells.rows = pc::kRows;
        for (int r = 1; r <= pc::kRows; ++r)
            for (int c = 1; c <= pc::kCols; ++c) cells.set(r, c, machine.video().cell(r, c));
        const std::string png = exporter::encode_png(exporter::rasterise(cells, font_, {9, false}));
        const std::string file = out_ + "/painter-" + shot + ".png";
        auto f = pc::SafeFile::create(file, pc::FileMode::binary);
        if (!f || !f->write(png) || !f->commit()) {
            std::fprintf(stderr, "screenshots: cannot write %s\n", file.c_str());
            failed = true;
        }
    }

    std::string out_;
    std::size_t step_ = 0;
    std::deque<std::uint8_t> keys_;
    const exporter::CellFont& font_;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: screenshots FOLDER NAME OUT\n");
        return 2;
    }
    std::error_code ec;
    const std::string out = std::filesystem::absolute(argv[3], ec).string();
    std::filesystem::create_directories(out, ec);
    if (::chdir(argv[1]) != 0) {
        std::fprintf(stderr, "screenshots: no folder %s\n", argv[1]);
        return 1;
    }
    std::vector<std::string> warnings;
    exporter::CellFont font;
    try {
        font = exporter::load_cell_font(std::nullopt, warnings);
    } catch (const exporter::ExportError& e) {
        std::fprintf(stderr, "screenshots: %s\n", e.what());
        return 1;
    }
    for (const std::string& w : warnings) std::fprintf(stderr, "screenshots: warning: %s\n", w.c_str());
    Photographer host(out, font);
    pc::Machine machine(host);
    const pc::Outcome outcome =
        pc::run_program(machine, [&] { painter::run_painter(std::vector<std::string>{argv[2]}); });
    if (!outcome.input_ran_out) {
        std::fprintf(stderr, "screenshots: the painter ended before the last shot (status %d)%s\n", outcome.status,
                     outcome.stderr_text.c_str());
        return 1;
    }
    return host.failed ? 1 : 0;
}
