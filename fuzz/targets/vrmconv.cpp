// The converter of headerless images: any old image gives the header and at most
// 4096 of its bytes, unchanged.
// Input: the old NAME.VRM.
#include <cstdint>
#include <memory>
#include <string>

#include "fuzz/support/fuzz_host.h"
#include "fuzz/support/fuzz_input.h"
#include "fuzz/support/work_folder.h"
#include "pc/machine.h"
#include "pc/run.h"
#include "vrmconv/vrmconv.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view old_image = fuzz::as_text(data, size);
    fuzz::fresh_work_folder();
    fuzz::write_file("OLD.VRM", old_image);

    fuzz::FuzzHost host;
    const auto machine = std::make_unique<pc::Machine>(host);
    const pc::Outcome out = pc::run_program(*machine, [] { vrmconv::vrmconv({"OLD"}); });
    fuzz::check(out.status == 0, "the conversion failed");
    const std::string expected = std::string("\x01\x01\x50\x01\x18\x07", 6) + std::string(old_image.substr(0, 4096));
    fuzz::check(fuzz::read_file("OLD.NEW") == expected, "the new image is not the header and the old cells");
    return 0;
}
