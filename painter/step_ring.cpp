/*
 * Keeps undo and redo states in one ring, with undo_ as the boundary that push, undo and redo
 * shift.
 */
#include "painter/step_ring.h"

#include <utility>

namespace painter {

void StepRing::push(const DesignState& before) {
    if (slots_.empty()) slots_.reserve(kUndoDepth);
    redo_ = 0;
    if (undo_ == kUndoDepth) {
        // The oldest step goes.
        first_ = (first_ + 1) % kUndoDepth;
        --undo_;
    }
    // In a full ring at(999) is the slot the oldest step just left.
    if (undo_ == slots_.size()) slots_.push_back(before);
    else at(undo_) = before;
    ++undo_;
}

bool StepRing::undo(DesignState& present) {
    if (undo_ == 0) return false;
    --undo_;
    ++redo_;
    // The swap leaves the present state at the new boundary, where redo finds it.
    std::swap(at(undo_), present);
    return true;
}

bool StepRing::redo(DesignState& present) {
    if (redo_ == 0) return false;
    std::swap(at(undo_), present);
    ++undo_;
    --redo_;
    return true;
}

}  // namespace painter
