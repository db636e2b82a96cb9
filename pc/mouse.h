// The mouse, as a PC mouse driver offered it beside the keyboard: presses and releases
// of its buttons and moves with a button held, each with the text cell under the
// pointer (rows 1..25, columns 1..80). The host queues them; only a loop that asks for
// them gets them, and a loop that reads keys alone drops them unseen.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>

namespace pc {

enum class MouseButton : std::uint8_t { left, middle, right };
enum class MouseAction : std::uint8_t { press, drag, release };

struct MouseEvent {
    MouseAction action = MouseAction::press;
    MouseButton button = MouseButton::left;
    std::int16_t row = 1;
    std::int16_t col = 1;
    bool is(MouseAction a, MouseButton b) const { return action == a && button == b; }
    friend bool operator==(const MouseEvent&, const MouseEvent&) = default;
};

class Mouse {
public:
    // Past a few screens' worth of moves nobody reads, the oldest go first.
    static constexpr std::size_t kCapacity = 64;

    void push(const MouseEvent& e) {
        if (queue_.size() == kCapacity) queue_.pop_front();
        queue_.push_back(e);
    }
    bool empty() const { return queue_.empty(); }
    MouseEvent pop() {
        const MouseEvent e = queue_.front();
        queue_.pop_front();
        return e;
    }
    void clear() { queue_.clear(); }

private:
    std::deque<MouseEvent> queue_;
};

}  // namespace pc
