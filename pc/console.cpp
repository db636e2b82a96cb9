// Data model: the driver draws into the displayed text buffer of the Video and keeps
// the cursor there (1-based). Its own state is the current rendition, the saved
// cursor, the wrap mode (pc/console_core.h) and the parser's state, which lives in the
// object so that a sequence split across two writes still works.
#include "pc/console.h"

#include "pc/control_bytes.h"

namespace pc {

Console::Console(Video& video, std::function<void()> bell)
    : video_(video), bell_(std::move(bell)), core_(video.cursor_row, video.cursor_col, kCols) {}

struct Console::Events {
    Console& console;
    ConsoleCore& core;

    std::size_t text(std::span<const std::uint8_t> run) { return core.draw(run); }
    bool control(std::uint8_t b) {
        if (b == control_byte::kBell) {
            if (console.bell_) console.bell_();
            return true;
        }
        return core.control(b);
    }
    bool csi(const CsiSequence& s) {
        if (s.private_marker) {
            core.private_mode(s);
            return true;
        }
        // Colours first: nearly every sequence of a screen file is one.
        if (s.final_byte == 'm') {
            core.set_attribute(core.rendition(s, [](int i, unsigned&) { return i; }));
            return true;
        }
        return core.csi(s);
    }
};

void Console::write(std::string_view bytes) {
    write(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

void Console::write(std::span<const std::uint8_t> bytes) {
    core_.screen = video_.writer();
    Events events{*this, core_};
    parse_ansi(parser_, bytes, events);
}

Console::Taken Console::write_until_scroll(std::span<const std::uint8_t> bytes) {
    core_.screen = video_.writer();
    Events events{*this, core_};
    core_.no_scroll = true;
    core_.stopped = false;
    const std::size_t n = parse_ansi(parser_, bytes, events);
    core_.no_scroll = false;
    return {n, core_.stopped};
}

Console::Taken Console::write_until_scroll(std::string_view bytes) {
    return write_until_scroll(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

}  // namespace pc
