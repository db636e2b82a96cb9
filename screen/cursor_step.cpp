/*
 * Works out where a key moves a position on a grid that wraps at its edges. cursor_step looks the
 * key up in the caller's table, where the first match wins, and step builds the move from two
 * helpers that wrap a single coordinate.
 */
#include "screen/cursor_step.h"

namespace screen {

namespace {

std::int16_t before(std::int16_t v, std::int16_t last) { return v <= 1 ? last : static_cast<std::int16_t>(v - 1); }
std::int16_t after(std::int16_t v, std::int16_t last) { return v >= last ? 1 : static_cast<std::int16_t>(v + 1); }

}  // namespace

Position step(Position p, Step s, Grid g) {
    switch (s) {
    case Step::up: return {before(p.row, g.rows), p.col};
    case Step::down: return {after(p.row, g.rows), p.col};
    case Step::left: return {p.row, before(p.col, g.cols)};
    case Step::right: return {p.row, after(p.col, g.cols)};
    case Step::tab: {
        const auto col = static_cast<std::int16_t>(p.col + g.tab);
        // With 80 columns and a tab of 10, column 70 moves to 80, while 71 would reach 81 and
        // wraps.
        if (col > g.cols) return {after(p.row, g.rows), 1};
        return {p.row, col};
    }
    case Step::back_tab: {
        const auto col = static_cast<std::int16_t>(p.col - g.tab);
        // With a tab of 10, column 11 moves to 1, while column 10 would reach 0 and wraps.
        if (col < 1) return {before(p.row, g.rows), g.cols};
        return {p.row, col};
    }
    case Step::page_up: return {before(p.row, g.rows), 1};
    case Step::page_down: return {after(p.row, g.rows), 1};
    case Step::home: return {1, 1};
    }
    return p;
}

std::optional<Position> cursor_step(Position p, pc::Key key, const CursorKeys& keys) {
    for (const KeyStep& k : keys.keys)
        if (k.key == key) return step(p, k.step, keys.grid);
    return std::nullopt;
}

}  // namespace screen
