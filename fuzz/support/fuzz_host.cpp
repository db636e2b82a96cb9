/*
 * Supplies the fuzz targets' last-moment typing, their failure exit and a patterned screen.
 */
#include "fuzz/support/fuzz_host.h"

#include <cstdio>
#include <cstdlib>

#include "pc/video.h"
#include "screen/screen_ops.h"

namespace fuzz {

void FuzzHost::wait_for_keys(pc::Machine& machine, std::deque<std::uint8_t>& queue) {
    // Runs before the base class looks for keys, so what it queues is found.
    if (keys_left() == 0 && when_keys_run_out) when_keys_run_out(*this, machine);
    ScriptedHost::wait_for_keys(machine, queue);
}

void fail(const char* what) {
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

void fill_screen() {
    // Cell (1, 1) gets 'A' + 8 = 'I' and attribute 18.
    for (std::int16_t r = 1; r <= pc::kRows; ++r)
        for (std::int16_t c = 1; c <= pc::kCols; ++c)
            screen::screen_put_cell(r, c, static_cast<std::uint16_t>('A' + (r * 7 + c) % 26),
                                    static_cast<std::uint16_t>((r * 13 + c * 5) & 0xFF));
}

}  // namespace fuzz
