/*
 * Turns an attribute byte into colour words and such words into ANSI escape text. The words are
 * the middle form, so attribute_to_ansi simply chains the two steps. Writing and reading the words
 * share one table in PC order, from which the ANSI codes are derived. The dBASE text is worked out
 * from the byte directly.
 */
#include "screen/colours.h"

#include <array>
#include <vector>

#include "pc/ansi_colours.h"
#include "pc/ascii.h"

namespace screen {

namespace {

// The colour words in PC colour order.
constexpr std::array<std::string_view, 8> kPcColourWords = {"black", "blue", "green", "cyan",
                                                            "red",   "magenta", "yellow", "white"};

struct Word {
    std::string_view text;
    int code;
};

// Tested in this order, each as a prefix.
constexpr std::array<Word, 6> kModifiers = {{
    {"low", 0}, {"high", 1}, {"under", 4}, {"blink", 5}, {"reverse", 7}, {"dark", 8},
}};

// Foreground codes; the background code is this plus 10. No word is a prefix of another.
constexpr std::array<Word, 8> kColours = [] {
    std::array<Word, 8> words{};
    // PC and ANSI number the colours differently: red is 4 in this table but 1 in ANSI, so its
    // code is 31.
    for (int i = 0; i < 8; ++i) words[i] = {kPcColourWords[i], 30 + pc::ansi_colour_of_pc(i)};
    return words;
}();

void skip_blanks(std::string_view& s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
}

// Words are matched without regard to case.
template <std::size_t N>
const Word* take_word(std::string_view& s, const std::array<Word, N>& words) {
    // A match is cut from the front of s; without one s stays as it was. No blank need follow the
    // word, so "lowblue" reads as low, then blue.
    for (const Word& w : words) {
        if (s.size() >= w.text.size() && pc::ascii_iequal(s.substr(0, w.text.size()), w.text)) {
            s.remove_prefix(w.text.size());
            return &w;
        }
    }
    return nullptr;
}

template <std::size_t N>
const Word* peek_word(std::string_view s, const std::array<Word, N>& words) {
    // s is a copy here, so the caller's text keeps the word.
    return take_word(s, words);
}

}  // namespace

std::string attribute_to_colour_spec(std::uint8_t a) {
    // The top bit means blink and is masked off the background. 9Fh has background 1 and
    // foreground 15, which gives "high blink white blue".
    const int background = (a & 0x7F) / 16;
    const int f = a % 16;
    std::string s = f < 8 ? "low " : "high ";
    if (f % 8 == 1) s += "under ";
    if (a >= 128) s += "blink ";
    s += kPcColourWords[f % 8];
    s += ' ';
    s += kPcColourWords[background];
    return s;
}

std::string colour_spec_to_ansi(std::string_view text, AnsiStyle style) {
    std::string_view s = text;

    std::vector<int> modifiers;
    for (;;) {
        skip_blanks(s);
        const Word* w = take_word(s, kModifiers);
        if (w == nullptr) break;
        modifiers.push_back(w->code);
    }
    skip_blanks(s);
    const bool colours_follow = !s.empty();
    int fg = 0;
    int bg = 40;
    if (colours_follow) {
        // An unrecognised foreground word stays in s, so the background lookup meets it again and
        // fails too, leaving 0 and 40.
        if (const Word* w = take_word(s, kColours)) fg = w->code;
        skip_blanks(s);
        if (const Word* w = peek_word(s, kColours)) bg = w->code + 10;
    }

    std::string out;
    if (style == AnsiStyle::combined) {
        out = "\x1b[";
        // "low white black" gives ESC[0;37;40m here and ESC[0m, ESC[37m, ESC[40m in the separate
        // style.
        for (int m : modifiers) out += std::to_string(m) + ';';
        if (colours_follow) out += std::to_string(fg) + ';' + std::to_string(bg) + 'm';
    } else {
        for (int m : modifiers) out += "\x1b[" + std::to_string(m) + 'm';
        if (colours_follow) {
            out += "\x1b[" + std::to_string(fg) + 'm';
            out += "\x1b[" + std::to_string(bg) + 'm';
        }
    }
    return out;
}

std::string attribute_to_ansi(std::uint8_t attribute, AnsiStyle style) {
    return colour_spec_to_ansi(attribute_to_colour_spec(attribute), style);
}

std::string dbase_colour_text(std::uint8_t a) {
    std::string text = std::to_string(a % 16 % 8);
    if (a % 16 > 7) text += '+';
    if (a > 127) text += '*';
    return text + "/" + std::to_string(a / 16 % 8);
}

}  // namespace screen
