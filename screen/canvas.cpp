#include "screen/canvas.h"

#include <span>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "screen/screen_ops.h"

namespace screen {

namespace {

// The planes' cells as video memory holds them, into a row of the screen.
template <typename AttrOf>
void put_row(int row, int first_col, int last_col, const Plane& chars, AttrOf attr_of) {
    if (first_col > last_col) return;
    std::array<std::uint8_t, pc::kRowBytes> cells;
    std::size_t n = 0;
    for (int c = first_col; c <= last_col; ++c) {
        cells[n++] = chars[at(row, c)];
        cells[n++] = attr_of(c);
    }
    screen_put_cells(static_cast<std::int16_t>(row), static_cast<std::int16_t>(first_col),
                     std::span<const std::uint8_t>(cells.data(), n));
}

// A row of cells split into its characters and attributes; with SSE2, sixteen cells
// at a time.
void split_row(const std::uint8_t* cells, std::uint8_t* chars, std::uint8_t* attrs) {
#if defined(__SSE2__)
    static_assert(pc::kCols % 16 == 0);
    const __m128i low = _mm_set1_epi16(0x00FF);
    for (int c = 0; c < pc::kCols; c += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cells + 2 * c));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cells + 2 * c + 16));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(chars + c),
                         _mm_packus_epi16(_mm_and_si128(a, low), _mm_and_si128(b, low)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(attrs + c), _mm_packus_epi16(_mm_srli_epi16(a, 8), _mm_srli_epi16(b, 8)));
    }
#else
    for (int c = 0; c < pc::kCols; ++c) {
        chars[c] = cells[2 * c];
        attrs[c] = cells[2 * c + 1];
    }
#endif
}

}  // namespace

void put_plane_row(int row, int first_col, int last_col, const Plane& chars, const Plane& attrs) {
    put_row(row, first_col, last_col, chars, [&](int c) { return attrs[at(row, c)]; });
}

void put_plane_row(int row, int first_col, int last_col, const Plane& chars, std::uint8_t attr) {
    put_row(row, first_col, last_col, chars, [attr](int) { return attr; });
}

bool row_shows_planes(const std::uint8_t* cells, const Plane& chars, const Plane& attrs, int row) {
    const std::uint8_t* ch = &chars[at(row, 1)];
    const std::uint8_t* attr = &attrs[at(row, 1)];
#if defined(__SSE2__)
    // Sixteen cells at a time: the planes interleaved as video memory holds them.
    for (int c = 0; c < pc::kCols; c += 16) {
        const __m128i k = _mm_loadu_si128(reinterpret_cast<const __m128i*>(ch + c));
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(attr + c));
        const __m128i lo = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cells + 2 * c));
        const __m128i hi = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cells + 2 * c + 16));
        const __m128i same = _mm_and_si128(_mm_cmpeq_epi8(lo, _mm_unpacklo_epi8(k, a)), _mm_cmpeq_epi8(hi, _mm_unpackhi_epi8(k, a)));
        if (_mm_movemask_epi8(same) != 0xFFFF) return false;
    }
    return true;
#else
    for (int c = 0; c < pc::kCols; ++c)
        if (cells[2 * c] != ch[c] || cells[2 * c + 1] != attr[c]) return false;
    return true;
#endif
}

int capture_screen(Plane& chars, Plane& attrs) {
    for (std::int16_t r = 1; r <= pc::kRows; ++r) split_row(screen_row(r).data(), &chars[at(r, 1)], &attrs[at(r, 1)]);
    return 0;
}

int redraw_canvas(const Plane& chars, const Plane& attrs) {
    for (int r = 1; r <= pc::kRows; ++r) put_plane_row(r, 1, pc::kCols, chars, attrs);
    return 0;
}

int show_message_line(std::string_view text) {
    std::array<std::uint8_t, pc::kRowBytes> cells;
    for (std::size_t i = 0; i < pc::kCols; ++i) {
        cells[2 * i] = i < text.size() ? static_cast<std::uint8_t>(text[i]) : ' ';
        cells[2 * i + 1] = kMessageAttribute;
    }
    screen_put_cells(kStatusRow, 1, cells);
    return 0;
}

}  // namespace screen
