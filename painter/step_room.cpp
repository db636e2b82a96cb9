#include "painter/step_room.h"

#include <new>
#include <vector>

namespace painter {

namespace {

constexpr std::size_t kStepsPerBlock = 64;  // a block large enough to be mapped whole

struct Room {
    std::size_t size = 0;  // the size of step it holds, from the first taken
    void* given_back = nullptr;  // steps given back, each holding the address of the next
    std::byte* next = nullptr;   // the untouched rest of the newest block
    std::byte* end = nullptr;
    std::vector<std::unique_ptr<std::byte[]>> blocks;
};

Room& room() {
    static Room r;
    return r;
}

}  // namespace

void* take_step_room(std::size_t size) {
    Room& r = room();
    if (r.size == 0) r.size = (size + alignof(std::max_align_t) - 1) / alignof(std::max_align_t) * alignof(std::max_align_t);
    if (size > r.size) return ::operator new(size);
    if (r.given_back != nullptr) {
        void* p = r.given_back;
        r.given_back = *static_cast<void**>(p);
        return p;
    }
    if (r.next == r.end) {
        r.blocks.emplace_back(new std::byte[r.size * kStepsPerBlock]);
        r.next = r.blocks.back().get();
        r.end = r.next + r.size * kStepsPerBlock;
    }
    void* p = r.next;
    r.next += r.size;
    return p;
}

void give_back_step_room(void* p, std::size_t size) noexcept {
    Room& r = room();
    if (size > r.size) {
        ::operator delete(p);
        return;
    }
    *static_cast<void**>(p) = r.given_back;
    r.given_back = p;
}

}  // namespace painter
