// The undo history's ring: the newest 1,000 states, the oldest dropped first, undo and
// redo exchanging the present state with the ring's, and a new step ending the redo.
#include "painter/step_ring.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A state told apart by its bookkeeping.
painter::DesignState state(int n) {
    painter::DesignState s;
    s.previous_graph_mode = static_cast<std::int16_t>(n);
    return s;
}

int number(const painter::DesignState& s) { return s.previous_graph_mode; }

// Undoes (or redoes) until the ring has no more, starting from the present state
// `present`: the states given back, in order, and the present state at the end.
std::vector<int> take_all(painter::StepRing& ring, int& present, bool redo) {
    std::vector<int> got;
    painter::DesignState s = state(present);
    while (redo ? ring.redo(s) : ring.undo(s)) got.push_back(number(s));
    present = number(s);
    return got;
}

std::vector<int> counting(int from, int to) {  // from, from ± 1, ..., to
    std::vector<int> v;
    for (int n = from;; n += from <= to ? 1 : -1) {
        v.push_back(n);
        if (n == to) return v;
    }
}

TEST(StepRing, KeepsTheNewestThousandStepsAndDropsTheOldestFirst) {
    painter::StepRing ring;
    for (int n = 0; n < 2500; ++n) ring.push(state(n));  // round the ring twice and a half
    EXPECT_EQ(ring.undoable(), 1000u);
    EXPECT_EQ(ring.redoable(), 0u);

    int present = -1;
    EXPECT_EQ(take_all(ring, present, false), counting(2499, 1500));
    EXPECT_EQ(present, 1500) << "a further undo changes nothing";
    EXPECT_EQ(ring.undoable(), 0u);
    EXPECT_EQ(ring.redoable(), 1000u);

    // Each redo gives back the state the undo before it left: the last one the first present.
    std::vector<int> want = counting(1501, 2499);
    want.push_back(-1);
    EXPECT_EQ(take_all(ring, present, true), want);
    EXPECT_EQ(present, -1);
    EXPECT_EQ(ring.undoable(), 1000u);
}

TEST(StepRing, ANewStepEndsTheRedoAndInAFullRingTakesTheOldestPlace) {
    struct Case {
        const char* name;
        int pushed;     // states 0.. pushed first
        int undone;     // then undone
        int new_steps;  // then this many new steps: 5000, 5001, ...
        std::vector<int> left;  // what undoing everything then gives back
    };
    std::vector<int> full = {5001, 5000};
    for (int n = 998; n >= 1; --n) full.push_back(n);  // 999 undone and dropped with the redo, 0 the oldest
    const Case cases[] = {
        {"a few steps, two undone, one new", 5, 2, 1, {5000, 2, 1, 0}},
        {"a full ring, one undone, two new", 1000, 1, 2, full},
    };
    for (const Case& c : cases) {
        painter::StepRing ring;
        for (int n = 0; n < c.pushed; ++n) ring.push(state(n));
        painter::DesignState s = state(30000);
        for (int i = 0; i < c.undone; ++i) ASSERT_TRUE(ring.undo(s)) << c.name;
        for (int i = 0; i < c.new_steps; ++i) ring.push(state(5000 + i));
        EXPECT_EQ(ring.redoable(), 0u) << c.name;
        int present = 30000;
        EXPECT_EQ(take_all(ring, present, false), c.left) << c.name;
        EXPECT_EQ(ring.redoable(), c.left.size()) << c.name;
    }
}

}  // namespace
