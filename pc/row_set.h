// A set of screen rows, one bit each: row r is bit r, so rows 1..25 and the margin
// row 0 that a plane of the design has above them. Taken and handed on by value.
#pragma once

#include <bit>
#include <cstdint>

#include "pc/text_geometry.h"

namespace pc {

struct RowSet {
    std::uint32_t bits = 0;

    // Rows first..last.
    static constexpr RowSet range(int first, int last) {
        return {((std::uint32_t{1} << (last + 1)) - 1) & ~((std::uint32_t{1} << first) - 1)};
    }
    constexpr void add(int row) { bits |= std::uint32_t{1} << row; }
    constexpr void remove(int row) { bits &= ~(std::uint32_t{1} << row); }
    constexpr bool has(int row) const { return (bits >> row & 1) != 0; }
    constexpr bool empty() const { return bits == 0; }

    // f(row) for each row, the lowest first.
    template <typename F>
    constexpr void each(F f) const {
        for (std::uint32_t left = bits; left != 0; left &= left - 1) f(std::countr_zero(left));
    }

    constexpr RowSet operator|(RowSet o) const { return {bits | o.bits}; }
    constexpr RowSet operator&(RowSet o) const { return {bits & o.bits}; }
    constexpr RowSet& operator|=(RowSet o) {
        bits |= o.bits;
        return *this;
    }
    friend constexpr bool operator==(RowSet, RowSet) = default;
};

static_assert(kRows < 32);

// Rows 1..25.
inline constexpr RowSet kScreenRows = RowSet::range(1, kRows);

}  // namespace pc
