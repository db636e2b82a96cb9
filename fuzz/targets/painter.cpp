// The whole painter, driven by keys over a loaded design, with a database and an index
// in its folder so that the dBASE command lists them and writes a format file. The
// painter's own screens are the built ones. Quitting, a fatal error and keys that run
// out are its normal ends, and none leaves a temporary file behind.
// Input: DEMO.vrm, DEMO.scr, DATA.DBF (each left out when empty), then the keys.
#include <cstdint>
#include <memory>
#include <string>

#include "fuzz/support/fuzz_host.h"
#include "fuzz/support/fuzz_input.h"
#include "fuzz/support/work_folder.h"
#include "painter/painter.h"
#include "pc/machine.h"
#include "pc/program_exit.h"
#include "pc/run.h"

namespace {

// Enough for the title, a menu command or two and a format file, and still fast.
constexpr std::size_t kMaxKeys = 600;

// A file made to replace another is named "." + the target's name + "." + six more
// characters; every name the painter writes ends in a suffix of three.
bool temporary(const std::string& name) {
    const std::size_t dot = name.rfind('.');
    return name.starts_with('.') && dot != std::string::npos && name.size() - dot - 1 == 6;
}

void write_if_any(const char* name, std::string_view bytes) {
    if (!bytes.empty()) fuzz::write_file(name, bytes);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto parts = fuzz::split_parts(fuzz::as_text(data, size), 4);
    fuzz::fresh_work_folder();
    fuzz::use_built_screens();
    write_if_any("DEMO.vrm", parts[0]);
    write_if_any("DEMO.scr", parts[1]);
    write_if_any("DATA.DBF", parts[2]);
    fuzz::write_file("DATA.NDX", "");

    fuzz::FuzzHost host;
    // No '/': a name typed for WRITE would otherwise put files anywhere on the disk.
    fuzz::type_script(host, parts[3], kMaxKeys, true);
    const auto machine = std::make_unique<pc::Machine>(host);
    const pc::Outcome out = pc::run_program(*machine, [] { painter::run_painter({"DEMO"}); });
    fuzz::check(out.status == 0 || out.status == pc::kFatalStatus, "the painter ended with another status");
    for (const std::string& name : fuzz::file_names()) fuzz::check(!temporary(name), "a temporary file was left behind");
    return 0;
}
