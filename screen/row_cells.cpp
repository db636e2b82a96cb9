/*
 * Takes one row of interleaved character and attribute bytes apart into two planes, or checks that
 * it equals them, in a byte loop and in an SSE2 form.
 */
#include "screen/row_cells.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace screen::row_cells {

namespace {

constexpr std::size_t kCols = pc::kCols;

}  // namespace

void split_scalar(Cells cells, Row chars, Row attrs) {
    for (std::size_t c = 0; c < kCols; ++c) {
        chars[c] = cells[2 * c];
        attrs[c] = cells[2 * c + 1];
    }
}

bool same_scalar(Cells cells, ConstRow chars, ConstRow attrs) {
    for (std::size_t c = 0; c < kCols; ++c)
        if (cells[2 * c] != chars[c] || cells[2 * c + 1] != attrs[c]) return false;
    return true;
}

#if defined(__SSE2__)
// The SSE2 loops have no tail for leftover cells, so a width that is no multiple of 16 would carry
// the last round past the spans.
static_assert(kCols % 16 == 0);

namespace {

__m128i load(const std::uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }

}  // namespace

void split_sse2(Cells cells, Row chars, Row attrs) {
    const __m128i low = _mm_set1_epi16(0x00FF);
    for (std::size_t c = 0; c < kCols; c += 16) {
        const __m128i a = load(&cells[2 * c]);
        const __m128i b = load(&cells[2 * c + 16]);
        // The pack saturates signed words to 0..255, so the attribute is masked off first: 1F41h
        // becomes 0041h and packs to 41h, where unmasked it would give FFh.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(&chars[c]), _mm_packus_epi16(_mm_and_si128(a, low), _mm_and_si128(b, low)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(&attrs[c]), _mm_packus_epi16(_mm_srli_epi16(a, 8), _mm_srli_epi16(b, 8)));
    }
}

bool same_sse2(Cells cells, ConstRow chars, ConstRow attrs) {
    // The planes interleaved as video memory holds them.
    for (std::size_t c = 0; c < kCols; c += 16) {
        const __m128i k = load(&chars[c]);
        const __m128i a = load(&attrs[c]);
        const __m128i same = _mm_and_si128(_mm_cmpeq_epi8(load(&cells[2 * c]), _mm_unpacklo_epi8(k, a)),
                                           _mm_cmpeq_epi8(load(&cells[2 * c + 16]), _mm_unpackhi_epi8(k, a)));
        // One bit per byte: FFFFh means that all sixteen byte positions matched in both halves.
        if (_mm_movemask_epi8(same) != 0xFFFF) return false;
    }
    return true;
}
#endif

}  // namespace screen::row_cells
