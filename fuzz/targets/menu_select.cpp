// The fixed menus: any menu screen image (a user may design one), any keys, with the
// rows, bar column and width of each of the program's menus. The choice is one of the
// menu's rows, and the screen is given back exactly as it was, cursor visible.
// Input: which menu (the first byte), then its .vrm, then the keys.
#include <array>
#include <cstdint>
#include <memory>

#include "fuzz/support/fuzz_host.h"
#include "fuzz/support/fuzz_input.h"
#include "fuzz/support/work_folder.h"
#include "pc/key_codes.h"
#include "pc/machine.h"
#include "pc/run.h"
#include "screen/screen_ops.h"
#include "screenfiles/menu.h"

namespace {

constexpr std::size_t kMaxKeys = 200;

struct MenuCall {
    const char* name;
    std::int16_t first, last, column, width;
};

constexpr std::array<MenuCall, 9> kMenus = {{
    {"MENU", 2, 13, 2, 30},
    {"GRAFMENU", 2, 10, 2, 28},
    {"WRITE", 2, 2, 2, 3},
    {"WRITESCR", 2, 6, 2, 3},
    {"APPEND", 2, 3, 2, 7},
    {"TXTMODE", 2, 3, 2, 7},
    {"BLANK", 2, 2, 2, 3},
    {"FLDTYPE", 2, 3, 2, 7},
    {"PICTURE", 2, 2, 2, 3},
}};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const MenuCall& menu = kMenus[data[0] % kMenus.size()];
    const auto parts = fuzz::split_parts(fuzz::as_text(data + 1, size - 1), 2);
    fuzz::fresh_work_folder();
    fuzz::write_file(std::string(menu.name) + ".vrm", parts[0]);

    fuzz::FuzzHost host;
    fuzz::type_script(host, parts[1], kMaxKeys);
    host.key(pc::key::kEnter);  // most runs choose
    const auto machine = std::make_unique<pc::Machine>(host);
    std::array<std::uint8_t, pc::kTextBytes> before{};
    int choice = -1;
    const pc::Outcome out = pc::run_program(*machine, [&] {
        fuzz::fill_screen();
        const auto text = machine->video().text();
        std::copy(text.begin(), text.end(), before.begin());
        choice = screenfiles::menu_select(menu.name, menu.first, menu.last, menu.column, menu.width);
    });
    // A menu screen that cannot be read ends the program; so do keys that run out.
    if (out.status != 0) return 0;
    fuzz::check(choice >= menu.first - 1 && choice <= menu.last, "a choice that is no row of the menu");
    const auto text = machine->video().text();
    fuzz::check(std::equal(text.begin(), text.end(), before.begin()), "the menu did not give the screen back");
    fuzz::check(!machine->video().cursor_hidden(), "the menu left the cursor hidden");
    return 0;
}
