// Room for the undo history's steps. A step is a few KB, and the C library spends more
// on taking and giving back a block that size than a typed key costs besides; so the
// steps come from blocks of many, and a step given back is the next one taken. One
// size of step, one thread; the blocks stay for the life of the program.
#pragma once

#include <cstddef>
#include <memory>

namespace painter {

void* take_step_room(std::size_t size);
void give_back_step_room(void* p, std::size_t size) noexcept;

// For a container of steps: single steps from the room above, anything else (a
// deque's table of its blocks) as usual.
template <class T>
struct StepAllocator {
    using value_type = T;
    StepAllocator() = default;
    template <class U>
    StepAllocator(const StepAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) {
        if (n == 1) return static_cast<T*>(take_step_room(sizeof(T)));
        return std::allocator<T>{}.allocate(n);
    }
    void deallocate(T* p, std::size_t n) noexcept {
        if (n == 1) give_back_step_room(p, sizeof(T));
        else std::allocator<T>{}.deallocate(p, n);
    }
    friend bool operator==(const StepAllocator&, const StepAllocator&) { return true; }
};

}  // namespace painter
