// The list menu: any screen image and field list (a user may design them), any
// entries, any keys. The choice is a line of the ring, and the screen is given back as
// it was.
// Input: the .vrm, the .dfd, the entries (one a line), then the keys.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dbase/list_menu.h"
#include "fuzz/support/fuzz_host.h"
#include "fuzz/support/fuzz_input.h"
#include "fuzz/support/work_folder.h"
#include "pc/key_codes.h"
#include "pc/machine.h"
#include "pc/run.h"
#include "screen/screen_ops.h"

namespace {

constexpr std::size_t kMaxKeys = 200;
constexpr std::size_t kMaxEntries = 200;

std::vector<std::string> lines_of(std::string_view text) {
    std::vector<std::string> lines;
    while (!text.empty() && lines.size() < kMaxEntries) {
        const std::size_t nl = std::min(text.find('\n'), text.size());
        lines.emplace_back(text.substr(0, nl));
        text.remove_prefix(std::min(nl + 1, text.size()));
    }
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto parts = fuzz::split_parts(fuzz::as_text(data, size), 4);
    fuzz::fresh_work_folder();
    fuzz::write_file("LIST.vrm", parts[0]);
    fuzz::write_file("LIST.dfd", parts[1]);
    const std::vector<std::string> entries = lines_of(parts[2]);

    fuzz::FuzzHost host;
    fuzz::type_script(host, parts[3], kMaxKeys);
    host.key(pc::key::kEnter);
    const auto machine = std::make_unique<pc::Machine>(host);
    std::array<std::uint8_t, pc::kTextBytes> before{};
    int choice = -1;
    const pc::Outcome out = pc::run_program(*machine, [&] {
        fuzz::fill_screen();
        const auto text = machine->video().text();
        std::copy(text.begin(), text.end(), before.begin());
        choice = dbase::list_menu("LIST", entries);
    });
    // A screen whose files cannot be read, or without fields, ends the program.
    if (out.status != 0) return 0;
    fuzz::check(choice >= 0, "a choice before the first line");
    const auto text = machine->video().text();
    fuzz::check(std::equal(text.begin(), text.end(), before.begin()), "the list menu did not give the screen back");
    return 0;
}
