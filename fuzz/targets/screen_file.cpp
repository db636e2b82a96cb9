// The ANSI screen file shown through the console, on its own and as a design with no
// screen image: any bytes at all.
// Input: the .scr.
#include <cstdint>
#include <memory>

#include "fuzz/support/fuzz_host.h"
#include "fuzz/support/fuzz_input.h"
#include "fuzz/support/work_folder.h"
#include "pc/machine.h"
#include "pc/run.h"
#include "screenfiles/screen_display.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::fresh_work_folder();
    fuzz::write_file("DESIGN.scr", fuzz::as_text(data, size));

    fuzz::FuzzHost host;
    const auto machine = std::make_unique<pc::Machine>(host);
    const pc::Outcome shown = pc::run_program(*machine, [] { screenfiles::show_screen_file("DESIGN"); });
    fuzz::check(shown.status == 0, "showing a screen file failed");
    fuzz::check(machine->video().cursor_hidden(), "the cursor was left visible");

    const screen::Region whole;
    screen::Region region;
    std::uint8_t border = 3;
    const pc::Outcome loaded = pc::run_program(*machine, [&] { screenfiles::load_design("DESIGN", region, border); });
    fuzz::check(loaded.status == 0, "loading a design from its screen file failed");
    fuzz::check(region == whole && border == 3, "a screen file changed the region or the border");
    return 0;
}
