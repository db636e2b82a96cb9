// Today's UTF-8 text as cells of the PC's screen, decoded a byte at a time, so that a
// character's bytes may come in separate pieces: each character the code page 437 byte
// nearest to it (unicode_to_cp437_nearest); a wide one (East Asian, emoji) two cells,
// its byte and a blank, as a terminal gives it two; a combining accent joined to the
// letter before it (with_combining_mark); marks that take no cell (takes_no_cell) none;
// control characters none, handed to the reader instead. What is no UTF-8 becomes one
// "?" for each broken piece, as Unicode recommends: one for the longest start of a
// character that could still have been whole, one for every other byte. The one
// decoder of every reader of outside text (a paste, a terminal's file), so that the
// same text gives the same cells.
#pragma once

#include <concepts>
#include <cstdint>

#include "pc/charset.h"

namespace pc {

// cell(b): a new cell of byte b. join(b): the last cell given becomes b (a letter with
// its accent). control(cp): a control character (C0, DEL or C1), which takes no cell.
template <typename R>
concept Utf8CellsReader = requires(R& r, std::uint8_t b, char32_t cp) {
    r.cell(b);
    r.join(b);
    r.control(cp);
};

class Utf8Cells {
public:
    template <Utf8CellsReader R>
    void take(std::uint8_t b, R& reader) {
        if (need_ == 0) {
            start(b, reader);
            return;
        }
        if (b < lower_ || b > upper_) {
            // The character is broken off here; the byte may begin the next one.
            need_ = 0;
            broken(reader);
            start(b, reader);
            return;
        }
        lower_ = 0x80;
        upper_ = 0xBF;
        code_ = code_ << 6 | (b & 0x3Fu);
        if (--need_ == 0) character(code_, reader);
    }

    // The text is cut here (its end, or anything but text in a stream): the start of a
    // character that came without its rest is a "?", and no accent joins a letter
    // across the cut.
    template <Utf8CellsReader R>
    void cut(R& reader) {
        if (need_ != 0) {
            need_ = 0;
            broken(reader);
        }
        joinable_ = false;
    }

    // The last cell given is a character's own that a combining accent would join.
    bool joinable() const { return joinable_; }
    // A character has begun and its rest has not come yet.
    bool partial() const { return need_ != 0; }

private:
    template <Utf8CellsReader R>
    void start(std::uint8_t b, R& reader) {
        lower_ = 0x80;
        upper_ = 0xBF;
        if (b < 0x80) {
            character(b, reader);
        } else if (b >= 0xC2 && b <= 0xDF) {
            need_ = 1;
            code_ = b & 0x1Fu;
        } else if (b >= 0xE0 && b <= 0xEF) {
            // No overlong forms, no surrogates.
            if (b == 0xE0) lower_ = 0xA0;
            if (b == 0xED) upper_ = 0x9F;
            need_ = 2;
            code_ = b & 0x0Fu;
        } else if (b >= 0xF0 && b <= 0xF4) {
            // No overlong forms, nothing past U+10FFFF.
            if (b == 0xF0) lower_ = 0x90;
            if (b == 0xF4) upper_ = 0x8F;
            need_ = 3;
            code_ = b & 0x07u;
        } else {
            broken(reader);
        }
    }

    template <Utf8CellsReader R>
    void character(char32_t cp, R& reader) {
        if (is_combining_mark(cp) && joinable_) {
            last_ = with_combining_mark(last_, cp);
            reader.join(last_);
            return;
        }
        joinable_ = false;
        if (cp < 0x20 || (cp >= 0x7F && cp <= 0x9F)) {
            reader.control(cp);
            return;
        }
        if (takes_no_cell(cp)) return;
        const std::uint8_t b = unicode_to_cp437_nearest(cp);
        reader.cell(b);
        if (takes_two_cells(cp)) {
            reader.cell(0x20);
            return;
        }
        joinable_ = true;
        last_ = b;
    }

    template <Utf8CellsReader R>
    void broken(R& reader) {
        joinable_ = false;
        reader.cell('?');
    }

    char32_t code_ = 0;
    int need_ = 0;  // continuation bytes still to come
    std::uint8_t lower_ = 0x80, upper_ = 0xBF;  // the range the next one must be in
    bool joinable_ = false;
    std::uint8_t last_ = 0;  // the byte of the last cell, while joinable
};

}  // namespace pc
