// Keys in bytes the host read from the terminal itself (those that came right behind a
// paste), decoded as ncurses decodes what it reads: the longest of the terminal's key
// sequences that the bytes begin with, else one byte. The table is ncurses's own (the
// terminfo keys and those defined at start-up); the decoding is free of any terminal,
// so that it can be tested on its own.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace host {

struct KeySequence {
    std::string bytes;
    int code = 0;  // as ncurses gives it: KEY_UP, ... or one of host/key_map.h
};

struct FirstKey {
    enum class Kind {
        key,        // code, of `length` bytes
        byte,       // the first byte alone, as a typed character (or its first byte)
        need_more,  // the bytes may begin a longer sequence, whose rest has not come yet
    };
    Kind kind = Kind::byte;
    int code = 0;
    std::size_t length = 1;
};

// bytes is not empty. With `complete`, no more bytes will come in time (ncurses's
// escape delay has passed): a sequence begun but not finished is read as what it holds.
FirstKey first_key(std::string_view bytes, std::span<const KeySequence> table, bool complete);

}  // namespace host
