// Unknown, malformed, oversized, refused and broken-off sequences, as every listener
// of the console's parser must read them: consumed, nothing of them shown, and the
// byte after them is ordinary text again. One table for the console driver (what it
// draws) and for the host's echo of a command's output (what reaches the terminal).
#pragma once

#include <string>
#include <vector>

namespace ignored_sequences {

// Byte strings are written with '~' for ESC.
inline std::string esc(std::string s) {
    for (char& c : s)
        if (c == '~') c = '\x1b';
    return s;
}

struct Drawn {
    int row;
    int col;
    std::string text;  // in 07h
};

struct Case {
    const char* name;
    std::string input;
    int row;  // the console's cursor afterwards
    int col;
    std::vector<Drawn> drawn;  // all other cells are blanks in 07h
    int bells;
    std::string echo;  // text as UTF-8 glyphs, BEL, BS, LF and CR as they are
};

inline std::vector<Case> cases() {
    const std::string many(100000, ';');
    const std::string huge(5000, '9');
    return {
        {"cursor report request", esc("~[5;5H~[6nX"), 5, 6, {{5, 5, "X"}}, 0, "X"},
        {"key reassignment", esc("~[65;66pX"), 1, 2, {{1, 1, "X"}}, 0, "X"},
        {"key reassignment with a string", esc("~[0;\"dir\";13pX"), 1, 2, {{1, 1, "X"}}, 0, "X"},
        {"string holding final bytes", esc("~[0;68;\"H2J;mK\";13pX"), 1, 2, {{1, 1, "X"}}, 0, "X"},
        {"string holding ESC", esc("~[\"~[2J\"pX"), 1, 2, {{1, 1, "X"}}, 0, "X"},
        {"string holding BEL and BS", esc("~[\"\a\b\"pX"), 1, 2, {{1, 1, "X"}}, 0, "X"},
        {"a line end closes an unclosed string and acts", esc("~[\" abc\r\nX"), 2, 2, {{2, 1, "X"}}, 0, "\r\nX"},
        {"a line feed alone closes an unclosed string", esc("AB~[\"abc\nX"), 2, 4, {{1, 1, "AB"}, {2, 3, "X"}}, 0,
         "AB\nX"},
        {"unknown final byte", esc("~[12zX"), 1, 2, {{1, 1, "X"}}, 0, "X"},
        {"unknown private sequence", esc("~[=1mX"), 1, 2, {{1, 1, "X"}}, 0, "X"},
        {"intermediate bytes", esc("~[1 !qX"), 1, 2, {{1, 1, "X"}}, 0, "X"},
        {"ESC and an unknown byte", esc("~cX"), 1, 2, {{1, 1, "X"}}, 0, "X"},
        {"ESC ESC [", esc("~~[5;5HX"), 5, 6, {{5, 5, "X"}}, 0, "X"},
        {"ESC breaks off a sequence", esc("~[5;5~[3;3HX"), 3, 4, {{3, 3, "X"}}, 0, "X"},
        {"a control byte breaks off a sequence and acts", esc("AB~[3\rX"), 1, 2, {{1, 1, "XB"}}, 0, "AB\rX"},
        {"bell inside a sequence rings", esc("~[3\aX"), 1, 2, {{1, 1, "X"}}, 1, "\aX"},
        {"a control byte after a lone ESC acts", esc("AB~\rX"), 1, 2, {{1, 1, "XB"}}, 0, "AB\rX"},
        {"a glyph byte breaks off a sequence and is drawn", esc("~[3\x01X"), 1, 3, {{1, 1, "\x01X"}}, 0,
         "\u263AX"},
        {"a glyph byte after a lone ESC is drawn", esc("A~\tX"), 1, 4, {{1, 1, "A\tX"}}, 0, "A\u25CBX"},
        {"high bytes inside a sequence", esc("~[\xb0\xdb" "5HX"), 5, 2, {{5, 1, "X"}}, 0, "X"},
        {"huge parameters", esc("~[" + huge + ";" + huge + "H~[DX"), 25, 80, {{25, 79, "X"}}, 0, "X"},
        {"very many parameters", esc("~[5;6" + many + "7;8HX"), 5, 7, {{5, 6, "X"}}, 0, "X"},
        {"colour parameters beyond the limit are ignored", esc("~[" + many + "1mX"), 1, 2, {{1, 1, "X"}}, 0, "X"},
        {"very many huge parameters", esc("~[" + huge + ";" + huge + many + huge + "mX"), 1, 2, {{1, 1, "X"}}, 0,
         "X"},
        {"unknown colour codes", esc("~[2;3;6;9;22;38;39;48;49;90;107mX"), 1, 2, {{1, 1, "X"}}, 0, "X"},
    };
}

}  // namespace ignored_sequences
