// The undo history's steps in one ring of kUndoDepth states, oldest first: the states
// before the steps that can be undone, then those after the steps undone, the next to
// redo first. Undo and redo each exchange the present state with the one next to the
// boundary between them, so that the two always hold kUndoDepth states at most; a new
// step ends the redo and, in a full ring, takes the oldest step's place. A slot once
// made is written over, never given back: a step costs a copy, not an allocation.
#pragma once

#include <cstddef>
#include <vector>

#include "painter/design_state.h"

namespace painter {

inline constexpr std::size_t kUndoDepth = 1000;

class StepRing {
public:
    // The state before a new step.
    void push(const DesignState& before);

    // The state before the last step done becomes `present`, whose state the ring
    // keeps to redo; false, and nothing changed, when there is none.
    bool undo(DesignState& present);
    // The state after the last step undone becomes `present`, whose state the ring
    // keeps to undo; false when there is none.
    bool redo(DesignState& present);

    std::size_t undoable() const { return undo_; }
    std::size_t redoable() const { return redo_; }

private:
    // The slot of the state `n` places after the oldest.
    DesignState& at(std::size_t n) { return slots_[(first_ + n) % kUndoDepth]; }

    std::vector<DesignState> slots_;  // grows to kUndoDepth slots, then keeps them
    std::size_t first_ = 0;           // the oldest state's slot
    std::size_t undo_ = 0;
    std::size_t redo_ = 0;
};

}  // namespace painter
