// The Python and C programs that vrmexport writes, as a person meets them: written for
// a table of designs, checked by the language's own tools, run on a terminal beside
// the painter showing the same design, cell for cell, then filled in, cancelled and
// ended every way, the JSON and the terminal read back.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <thread>

#include "common/escaped.h"
#include "common/temp_folder.h"
#include "export/form_program.h"
#include "host/colour_depth.h"
#include "export_support.h"
#include "pty_terminal.h"

namespace {

using namespace std::chrono_literals;
using export_test::Outcome;
using testsupport::escaped;
using testsupport::TempFolder;

enum class Language { python, c };
const Language kLanguages[] = {Language::python, Language::c};

std::string name_of(Language l) { return l == Language::python ? "python" : "c"; }

Outcome shell(const std::string& line) { return testsupport::run_program({"/bin/sh", "-c", line}); }

// FORM.py or FORM.c written by vrmexport and checked as its language's tools check
// it; gives the command that runs it.
std::vector<std::string> build(Language lang) {
    const Outcome made = export_test::vrmexport({"FORM", "--format", name_of(lang)});
    EXPECT_EQ(made.status, 0) << made.err;
    if (lang == Language::python) {
        const Outcome compiled = testsupport::run_program({PYTHON3, "-m", "py_compile", "FORM.py"});
        EXPECT_EQ(compiled.status, 0) << compiled.err;
        // Nothing newer than Python 3.8 in its grammar.
        const Outcome parsed = testsupport::run_program(
            {PYTHON3, "-c", "import ast; ast.parse(open('FORM.py').read(), feature_version=(3, 8))"});
        EXPECT_EQ(parsed.status, 0) << parsed.err;
        return {PYTHON3, "FORM.py"};
    }
    const Outcome compiled =
        shell("cc -std=c99 -pedantic -Wall -Wextra -o FORM FORM.c $(pkg-config --cflags --libs ncursesw)");
    EXPECT_EQ(compiled.status, 0) << compiled.err;
    EXPECT_EQ(compiled.err, "") << "no warnings";
    return {"./FORM"};
}

// A program run on a terminal under a shell that keeps what it leaves: its standard
// output and error, its exit status and the terminal's modes afterwards.
class OnATerminal {
public:
    // out: where the program's standard output goes, as the shell redirects it.
    OnATerminal(const TempFolder& folder, const std::vector<std::string>& command, const std::string& type = "xterm-256color",
                int rows = 25, int cols = 80, const std::string& out = ">out.txt")
        : folder_(folder), term_(options(folder, command, type, rows, cols, out)) {}

    tp::PtyTerminal& term() { return term_; }
    const tp::VtermScreen& screen() const { return term_.screen(); }

    // The program itself, not the shell around it.
    pid_t program() {
        std::vector<pid_t> children;
        term_.wait_until([&] { return !(children = tp::child_pids(term_.pid())).empty(); }, 10s);
        return children.empty() ? -1 : children.front();
    }

    // The terminal's cursor keys as the program asked for them (application mode or not).
    std::string arrow(char letter) const {
        std::string bytes = screen().up_arrow_bytes();
        bytes.back() = letter;
        return bytes;
    }

    struct Ending {
        int status = -1;
        std::string out, err, modes;
    };
    Ending end() {
        const auto st = term_.wait_exit();
        EXPECT_TRUE(st && WIFEXITED(*st) && WEXITSTATUS(*st) == 0) << "the shell around the program did not end";
        Ending e;
        e.status = std::stoi(folder_.read("status.txt"));
        e.out = folder_.exists("out.txt") ? folder_.read("out.txt") : "";
        e.err = folder_.read("err.txt");
        e.modes = folder_.read("modes.txt");
        return e;
    }

private:
    static tp::PtyOptions options(const TempFolder& folder, const std::vector<std::string>& command,
                                  const std::string& type, int rows, int cols, const std::string& out) {
        std::vector<std::string> argv{"/bin/sh", "-c",
                                      "trap : HUP INT QUIT TERM; { \"$@\" 2>err.txt; echo $? >status.txt; } " + out +
                                          "; stty -a >modes.txt",
                                      "sh"};
        argv.insert(argv.end(), command.begin(), command.end());
        return {argv, {"TERM=" + type}, folder.path(), rows, cols};
    }
    const TempFolder& folder_;
    tp::PtyTerminal term_;
};

// The terminal as a person left it: line editing and echo back, the normal screen,
// the cursor shown.
void expect_restored(const OnATerminal::Ending& e, const tp::VtermScreen& screen, const std::string& what) {
    EXPECT_NE(e.modes.find(" icanon"), std::string::npos) << what << "\n" << e.modes;
    EXPECT_NE(e.modes.find(" echo "), std::string::npos) << what << "\n" << e.modes;
    EXPECT_FALSE(screen.alt_screen()) << what;
    EXPECT_TRUE(screen.cursor().visible) << what;
}

using Cells = std::vector<tp::CellView>;

// Every cell of the terminal but those of row 25 of the 80 x 25 screen, centred as the
// painter centres it (where the painter shows its status line): on a terminal of
// 80 x 25, rows 1 to 24.
Cells form_area(const tp::VtermScreen& s) {
    const int top = (s.rows() - 25) / 2 + 1, left = (s.cols() - 80) / 2 + 1;
    Cells cells;
    for (int r = 1; r <= s.rows(); ++r)
        for (int c = 1; c <= s.cols(); ++c)
            if (r != top + 24 || c < left || c >= left + 80) cells.push_back(s.cell(r, c));
    return cells;
}

// Every cell of the terminal.
Cells whole(const tp::VtermScreen& s) {
    Cells cells;
    for (int r = 1; r <= s.rows(); ++r)
        for (int c = 1; c <= s.cols(); ++c) cells.push_back(s.cell(r, c));
    return cells;
}

std::string describe(const tp::CellView& v) {
    std::ostringstream o;
    o << "U+" << std::hex << static_cast<unsigned>(v.glyph) << std::dec << " fg " << v.fg_index << " bg " << v.bg_index
      << (v.bold ? " bold" : "") << (v.blink ? " blink" : "");
    return o.str();
}

// Whether two cells look the same: a blank by its background and blink alone (which
// some terminals show as a bright background), the foreground not being seen.
bool look_alike(const tp::CellView& a, const tp::CellView& b) {
    const bool same_ground = a.glyph == b.glyph && a.bg_index == b.bg_index && a.bg == b.bg && a.blink == b.blink;
    if (a.glyph == U' ') return same_ground;
    return same_ground && a.fg_index == b.fg_index && a.fg == b.fg && a.bold == b.bold;
}

// The first cells that differ (counted in lines as wide as the terminal), or nothing.
std::string differences(const Cells& want, const Cells& got, int cols = 80) {
    if (want.size() != got.size()) return "the terminals differ in size";
    std::string out;
    int shown = 0;
    for (std::size_t i = 0; i < want.size() && shown < 5; ++i) {
        const tp::CellView &a = want[i], &b = got[i];
        if (look_alike(a, b)) continue;
        const auto n = static_cast<std::size_t>(cols);
        out += "cell " + std::to_string(i / n + 1) + ", " + std::to_string(i % n + 1) + ": the painter shows " +
               describe(a) + ", the program " + describe(b) + "\n";
        ++shown;
    }
    return out;
}

// The painter showing the design FORM on a terminal of this type and size: its form
// area, or, on a terminal smaller than 80 x 25, the whole of it with its notice.
Cells painter_screen(const TempFolder& folder, const std::string& type, int rows = 25, int cols = 80) {
    folder.write("tableau.scr", "\x1b[2J\x1b[10;30fTHE TITLE\r\n");
    tp::PtyTerminal term(
        {{PAINTER_PATH, "FORM"}, {"TERM=" + type, "TEXTPAINTER_SCREENS", "COMSPEC"}, folder.path(), rows, cols});
    Cells cells;
    if (rows < 25 || cols < 80) {
        EXPECT_TRUE(term.wait_until([&] { return term.screen_contains("Terminal is"); })) << term.screen().screen_text();
        term.settle();
        cells = whole(term.screen());
    } else {
        EXPECT_TRUE(term.wait_until([&] { return term.screen_contains("THE TITLE"); })) << term.screen().screen_text();
        term.send(" ");
        EXPECT_TRUE(term.wait_until([&] { return term.screen_contains("ESC for MENU"); })) << term.screen().screen_text();
        term.settle();
        cells = form_area(term.screen());
        // The painter shows a screen image's fields as their "@", where the form draws
        // bars of blanks in their colour (a screen file's "@" both show as they are).
        if (folder.exists("FORM.vrm"))
            for (tp::CellView& c : cells)
                if (c.glyph == U'@') c.glyph = U' ';
    }
    term.kill(SIGTERM);
    term.wait_exit();
    std::filesystem::remove(folder.path() + "/tableau.scr");
    return cells;
}

void write_sample(const TempFolder& folder) {
    for (const char* ext : {".vrm", ".dfd"}) {
        std::ifstream in(std::string(TP_SAMPLES) + "/SAMPLE" + ext, std::ios::binary);
        folder.write(std::string("FORM") + ext, std::string(std::istreambuf_iterator<char>(in), {}));
    }
}

// Every character in every attribute: cell i holds character i mod 256 in attribute
// 7i + i div 256 (mod 256), so each 256 cells hold all characters and all attributes.
void write_every_character(const TempFolder& folder) {
    exporter::ScreenCells s = export_test::blank_screen();
    for (int i = 0; i < 24 * 80; ++i)
        s.set(i / 80 + 1, i % 80 + 1, pc::Cell{static_cast<std::uint8_t>(i % 256), static_cast<std::uint8_t>(7 * i + i / 256)});
    folder.write("FORM.vrm", export_test::vrm_of(s));
}

// What would break a source: quotes, backslashes, trigraphs, comment marks, format
// directives and the programs' own placeholders, from a screen file (where "@" stays).
void write_quotes(const TempFolder& folder) {
    folder.write("FORM.scr", "\x1b[2J\x1b[1;1f\x1b[0;37;40msay \"hi\" it's \\ back\\\\slash ?\?= ?\?/ ?\?' */ /* %s %d\r\n"
                             "\x1b[3;5f\x1b[1;33;44m@ROWS@ @FIELDS@ @NAME@ @PIECES@ \"'\\\r\n");
    folder.write("FORM.dfd", "5 10 12 7\r\n");
}

// Fields that end at column 80, one of them on row 24.
void write_edge_fields(const TempFolder& folder) {
    exporter::ScreenCells s = export_test::blank_screen();
    export_test::put(s, 5, 70, "Code: @@@", 0x1E);
    export_test::put(s, 5, 78, "@@@", 0x70);
    export_test::put(s, 24, 80, "@", 0x4F);
    folder.write("FORM.vrm", export_test::vrm_of(s));
    folder.write("FORM.dfd", "5 78 3 112 \x1b[0;30;47m\r\n24 80 1 79 \x1b[1;37;41m\r\n");
}

struct Design {
    const char* name;
    std::function<void(const TempFolder&)> write;
    std::vector<std::string> terminals;  // 256 colours, 16, 8 with bold
};

const Design kDesigns[] = {
    {"the sample", write_sample, {"xterm-256color", "xterm-16color", "xterm"}},
    {"every character in every attribute, no field list", write_every_character, {"xterm-256color", "xterm-16color"}},
    {"quotes and backslashes", write_quotes, {"xterm-256color"}},
    {"fields at column 80", write_edge_fields, {"xterm-256color"}},
};

TEST(GeneratedPrograms, ShowTheDesignAsThePainterDoes) {
    for (const Design& d : kDesigns) {
        for (const std::string& type : d.terminals) {
            TempFolder folder;
            d.write(folder);
            const Cells want = painter_screen(folder, type);
            for (const Language lang : kLanguages) {
                const std::string what = std::string(d.name) + ", " + name_of(lang) + ", " + type;
                const std::vector<std::string> command = build(lang);
                OnATerminal run(folder, command, type);
                run.term().wait_until([&] { return differences(want, form_area(run.screen())).empty(); });
                EXPECT_EQ(differences(want, form_area(run.screen())), "") << what;
                EXPECT_TRUE(run.screen().alt_screen()) << what;
                run.term().send("\x1b");
                const auto e = run.end();
                EXPECT_EQ(e.status, 1) << what << ": " << e.err;
                EXPECT_EQ(e.out, "") << what;
                expect_restored(e, run.screen(), what);
            }
        }
    }
}

// The characters of cells (ASCII glyphs) as text.
std::string text_at(const tp::VtermScreen& s, int row, int col, int n) {
    std::string out;
    for (int c = col; c < col + n; ++c) out += static_cast<char>(s.cell(row, c).glyph);
    return out;
}

TEST(GeneratedPrograms, FillInTheSample) {
    TempFolder folder;
    write_sample(folder);
    for (const Language lang : kLanguages) {
        const std::string what = name_of(lang);
        OnATerminal run(folder, build(lang));
        const tp::VtermScreen& screen = run.screen();
        // The customer number, 6 cells from row 6, column 26: the cursor waits there.
        ASSERT_TRUE(run.term().wait_until([&] { return screen.cursor().row == 6 && screen.cursor().col == 26; }))
            << what << "\n" << screen.screen_text();
        EXPECT_TRUE(screen.cursor().visible);

        // A seventh character only rings the bell; the cursor stays on the last cell.
        run.term().send("1234567");
        ASSERT_TRUE(run.term().wait_until([&] { return screen.bells() >= 1 && screen.cell(6, 31).glyph == U'6'; }))
            << what << "\n" << screen.screen_text();
        EXPECT_EQ(text_at(screen, 6, 24, 10), ": 123456  ");
        EXPECT_EQ(screen.cursor().col, 31);
        EXPECT_EQ(screen.bells(), 1);
        for (const int col : {26, 31}) {
            EXPECT_EQ(screen.cell(6, col).bg_index, screen.cell(6, 51).bg_index) << "typed in the field's colours";
            EXPECT_EQ(screen.cell(6, col).fg_index, screen.cell(6, 53).fg_index) << "typed in the field's colours";
        }

        // Backspace, Left twice, a character put in, Right.
        run.term().send("\x7f" + run.arrow('D') + run.arrow('D') + "x" + run.arrow('C'));
        ASSERT_TRUE(run.term().wait_until([&] { return screen.cell(6, 29).glyph == U'x' && screen.cursor().col == 31; }))
            << what << "\n" << screen.screen_text();
        EXPECT_EQ(text_at(screen, 6, 26, 6), "123x45");
        // Home and Delete take the first out, End and a character put one at the end.
        run.term().send(run.arrow('H') + "\x1b[3~");
        ASSERT_TRUE(run.term().wait_until([&] { return screen.cell(6, 26).glyph == U'2' && screen.cursor().col == 26; }))
            << what << "\n" << screen.screen_text();
        EXPECT_EQ(text_at(screen, 6, 26, 6), "23x45 ");
        run.term().send(run.arrow('F') + "9");
        ASSERT_TRUE(run.term().wait_until([&] { return screen.cell(6, 31).glyph == U'9'; }))
            << what << "\n" << screen.screen_text();
        EXPECT_EQ(screen.cursor().col, 31);
        // On to the day, back with Shift-Tab, Backspace there; Enter twice, the month,
        // back with Up to the day.
        run.term().send("\tab\x1b[Z\x7f\r\r07" + run.arrow('A'));
        ASSERT_TRUE(run.term().wait_until([&] { return screen.cell(6, 55).glyph == U'7' && screen.cursor().col == 52; }))
            << what << "\n" << screen.screen_text();
        EXPECT_EQ(text_at(screen, 6, 26, 6), "23x45 ");
        EXPECT_EQ(text_at(screen, 6, 51, 10), "ab/07/    ");
        // Enter through the other ten fields; on the last it ends the form.
        for (int i = 0; i < 11; ++i) run.term().send("\r");
        const auto e = run.end();
        EXPECT_EQ(e.status, 0) << what << ": " << e.err;
        EXPECT_EQ(e.out, "[\"23x45\", \"ab\", \"07\", \"\", \"\", \"\", \"\", \"\", \"\", \"\", \"\", \"\"]\n") << what;
        EXPECT_EQ(e.err, "") << what;
        expect_restored(e, screen, what);
    }
}

TEST(GeneratedPrograms, FieldsAtTheEdgeAndAnswersThatNeedEscaping) {
    struct Case {
        const char* name;
        std::function<void(const TempFolder&)> write;
        std::string keys;
        int cursor_row, cursor_col;  // after the keys but the last
        std::string out;
    };
    const Case cases[] = {
        {"fields at column 80", write_edge_fields, "abcd\rz", 24, 80, "[\"abc\", \"z\"]\n"},
        {"quotes and backslashes typed", write_quotes, "a\"b\\c'd/", 5, 18, "[\"a\\\"b\\\\c'd/\"]\n"},
        {"no field list: any key", write_every_character, "", 0, 0, "[]\n"},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        c.write(folder);
        for (const Language lang : kLanguages) {
            const std::string what = std::string(c.name) + ", " + name_of(lang);
            OnATerminal run(folder, build(lang));
            const tp::VtermScreen& screen = run.screen();
            ASSERT_TRUE(run.term().wait_until([&] { return screen.alt_screen(); })) << what;
            run.term().settle();
            if (c.cursor_row == 0) {
                EXPECT_FALSE(screen.cursor().visible) << what << ": nothing to type, no cursor";
                run.term().send("x");
            } else {
                run.term().send(c.keys);
                ASSERT_TRUE(run.term().wait_until([&] {
                    return screen.cursor().row == c.cursor_row && screen.cursor().col == c.cursor_col;
                })) << what << "\n" << screen.screen_text();
                run.term().send("\r");
            }
            const auto e = run.end();
            EXPECT_EQ(e.status, 0) << what << ": " << e.err;
            EXPECT_EQ(e.out, c.out) << what;
        }
    }
}

// A design in a border colour that is bright, with fields at the edge.
void write_bright_border(const TempFolder& folder) {
    exporter::ScreenCells s = export_test::blank_screen();
    export_test::put(s, 1, 1, "Code: @@@", 0x1E);
    export_test::put(s, 24, 72, "@@@@@@@@@", 0x4F);
    folder.write("FORM.vrm", export_test::vrm_of(s, 0x0C));
    folder.write("FORM.dfd", "1 7 3 30\r\n24 72 9 79\r\n");
}

// The 80 x 24 cells of the design, centred, among every cell of a terminal.
Cells design_box(const Cells& all, int rows, int cols) {
    const int top = (rows - 25) / 2, left = (cols - 80) / 2;
    Cells cells;
    for (int r = 0; r < 24; ++r)
        for (int c = 0; c < 80; ++c) cells.push_back(all[static_cast<std::size_t>((top + r) * cols + left + c)]);
    return cells;
}

// On a larger terminal the screen stands in the middle, the border colour around it,
// as the painter shows it; made smaller than 80 x 25, the terminal shows the painter's
// notice and takes no key; large again, it shows the whole form as it was.
TEST(GeneratedPrograms, OnATerminalOfAnySize) {
    struct Case {
        const char* name;
        std::function<void(const TempFolder&)> write;
        std::string type;
        int field_row, field_col;  // where the first field starts
        bool resized;  // made smaller and larger again
    };
    const Case cases[] = {
        {"the sample", write_sample, "xterm-256color", 6, 26, true},
        {"a bright border, 16 colours", write_bright_border, "xterm-16color", 1, 7, false},
        {"a bright border, 8 colours", write_bright_border, "xterm", 1, 7, false},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        c.write(folder);
        const Cells large = painter_screen(folder, c.type, 30, 100);
        const Cells small = c.resized ? painter_screen(folder, c.type, 20, 60) : Cells{};
        for (const Language lang : kLanguages) {
            const std::string what = std::string(c.name) + ", " + name_of(lang);
            OnATerminal run(folder, build(lang), c.type, 30, 100);
            const tp::VtermScreen& screen = run.screen();
            ASSERT_TRUE(run.term().wait_until([&] {
                return screen.cursor().row == 2 + c.field_row && screen.cursor().col == 10 + c.field_col;
            })) << what << "\n" << screen.screen_text();
            run.term().wait_until([&] { return differences(large, form_area(screen), 100).empty(); }, 5s);
            EXPECT_EQ(differences(large, form_area(screen), 100), "") << what;
            for (int col = 11; col <= 90; ++col) {
                const tp::CellView row25 = screen.cell(27, col);
                EXPECT_TRUE(row25.glyph == U' ' && row25.bg == (tp::Colour{0, 0, 0}) && !row25.default_bg)
                    << what << ": row 25 of the screen is blank in 07h, column " << col - 10;
            }
            if (!c.resized) {
                run.term().send("\x1b");
                EXPECT_EQ(run.end().status, 1) << what;
                continue;
            }

            run.term().send("12");
            ASSERT_TRUE(run.term().wait_until([&] { return screen.cursor().col == 12 + c.field_col; })) << what;
            run.term().settle();
            const Cells before = whole(screen);
            const tp::CursorView cursor = screen.cursor();

            run.term().resize(20, 60);
            run.term().wait_until([&] { return differences(small, whole(screen), 60).empty(); }, 5s);
            EXPECT_EQ(differences(small, whole(screen), 60), "") << what << ": the notice";
            const int bells = screen.bells();
            run.term().send("x");
            EXPECT_TRUE(run.term().wait_until([&] { return screen.bells() > bells; })) << what << ": a key rings the bell";

            // Back, and through other sizes and back again: the whole form as it was.
            for (const auto& [rows, cols] : {std::pair{30, 100}, std::pair{25, 40}, std::pair{12, 80}, std::pair{24, 80},
                                             std::pair{25, 79}, std::pair{30, 100}}) {
                run.term().resize(rows, cols);
                if (rows == 30) {
                    run.term().wait_until([&] { return differences(before, whole(screen), 100).empty(); }, 5s);
                    EXPECT_EQ(differences(before, whole(screen), 100), "") << what << ", after " << cols << " x " << rows;
                    EXPECT_EQ(screen.cursor(), cursor) << what;
                } else {
                    run.term().settle();
                }
            }
            // At 80 x 25 the same design at the top left; the form goes on where it was.
            run.term().resize(25, 80);
            const Cells box = design_box(before, 30, 100);
            run.term().wait_until([&] { return differences(box, design_box(whole(screen), 25, 80)).empty(); }, 5s);
            EXPECT_EQ(differences(box, design_box(whole(screen), 25, 80)), "") << what << ": at 80 x 25";
            EXPECT_EQ(screen.cursor().row, c.field_row) << what;
            EXPECT_EQ(screen.cursor().col, c.field_col + 2) << what;
            run.term().send("3");
            EXPECT_TRUE(run.term().wait_until([&] { return screen.cell(c.field_row, c.field_col + 2).glyph == U'3'; }))
                << what << "\n" << screen.screen_text();
            run.term().send("\x1b");
            const auto e = run.end();
            EXPECT_EQ(e.status, 1) << what << ": " << e.err;
        }
    }
}

// As many fields as the design has cells: the C program keeps their answers off its
// stack, so that it runs in a small one (the 1,920 answers take 622 KB).
TEST(GeneratedPrograms, AFieldInEveryCell) {
    TempFolder folder;
    folder.write("FORM.vrm", export_test::vrm_of(export_test::blank_screen()));
    std::string dfd;
    for (int r = 1; r <= 24; ++r)
        for (int c = 1; c <= 80; ++c) dfd += std::to_string(r) + " " + std::to_string(c) + " 1 112\r\n";
    folder.write("FORM.dfd", dfd);
    std::string want = "[\"x\"";
    for (int i = 1; i < 24 * 80; ++i) want += ", \"\"";
    want += "]\n";
    for (const Language lang : kLanguages) {
        std::vector<std::string> command = build(lang);
        if (lang == Language::c) command = {"/bin/sh", "-c", "ulimit -s 256 && exec ./FORM"};
        OnATerminal run(folder, command);
        ASSERT_TRUE(run.term().wait_until([&] {
            return run.screen().alt_screen() && run.screen().cursor().row == 1 && run.screen().cursor().col == 1;
        })) << name_of(lang) << "\n" << run.screen().screen_text();
        // Shift-Tab from the first field to the last, where Enter ends the form.
        run.term().send("x\x1b[Z");
        ASSERT_TRUE(run.term().wait_until([&] { return run.screen().cursor().row == 24 && run.screen().cursor().col == 80; }))
            << name_of(lang);
        run.term().send("\r");
        const auto e = run.end();
        EXPECT_EQ(e.status, 0) << name_of(lang) << ": " << e.err;
        EXPECT_EQ(e.out, want) << name_of(lang);
    }
}

TEST(GeneratedPrograms, EveryWayOutRestoresTheTerminal) {
    struct Case {
        const char* name;
        std::function<void(OnATerminal&)> end;
        int status;
        const char* err;  // the shell's own word on how the program ended
    };
    const Case cases[] = {
        {"Esc", [](OnATerminal& t) { t.term().send("ab\x1b"); }, 1, ""},
        {"Ctrl-C", [](OnATerminal& t) { t.term().send("ab\x03"); }, 128 + SIGINT, ""},
        {"a hang-up", [](OnATerminal& t) { ::kill(t.program(), SIGHUP); }, 128 + SIGHUP, "Hangup\n"},
        {"SIGTERM", [](OnATerminal& t) { ::kill(t.program(), SIGTERM); }, 128 + SIGTERM, "Terminated\n"},
    };
    TempFolder folder;
    write_sample(folder);
    for (const Language lang : kLanguages) {
        const std::vector<std::string> command = build(lang);
        for (const Case& c : cases) {
            const std::string what = std::string(c.name) + ", " + name_of(lang);
            OnATerminal run(folder, command);
            ASSERT_TRUE(run.term().wait_until([&] { return run.screen().cursor().row == 6 && run.screen().cursor().col == 26; }))
                << what;
            c.end(run);
            const auto e = run.end();
            EXPECT_EQ(e.status, c.status) << what << ": " << e.err;
            EXPECT_EQ(e.out, "") << what << ": nothing written";
            EXPECT_EQ(e.err, c.err) << what;
            expect_restored(e, run.screen(), what);
        }
    }
}

// The checks as a user meets them: help on row 25 in 70h, a refused key's message
// in 4Fh until the next key, a hidden field's stars, a choice and a check box turned
// by Space, Left and Right, and at the end the cursor on the first field that fails.
TEST(GeneratedPrograms, ChecksAsTheUserTypes) {
    TempFolder folder;
    exporter::ScreenCells s = export_test::blank_screen();
    export_test::put(s, 3, 10, "@@@@", 0x70);
    export_test::put(s, 5, 10, "@@@@@@@@", 0x70);
    export_test::put(s, 7, 10, "@", 0x70);
    folder.write("FORM.vrm", export_test::vrm_of(s));
    folder.write("FORM.dfd", "3 10 4 112\r\n5 10 8 112\r\n7 10 1 112\r\n");
    folder.write("FORM.fields",
                 "{\"fields\": [{\"row\": 3, \"column\": 10, \"length\": 4, \"name\": \"pin\", \"picture\": \"9999\","
                 " \"hidden\": true, \"required\": true, \"help\": \"Four digits\"},"
                 " {\"row\": 5, \"column\": 10, \"length\": 8, \"name\": \"terms\", \"kind\": \"choice\","
                 " \"choices\": [\"CASH\", \"30 DAYS\", \"60 DAYS\"]},"
                 " {\"row\": 7, \"column\": 10, \"length\": 1, \"name\": \"ok\", \"kind\": \"yesno\", \"picture\": \"X\"}]}");
    const std::array<int, 16> colour = host::terminal_colours_256();
    for (const Language lang : kLanguages) {
        const std::string what = name_of(lang);
        OnATerminal run(folder, build(lang));
        const tp::VtermScreen& screen = run.screen();
        const auto row25 = [&] { return screen.row_text(25); };
        const auto wait = [&](const std::function<bool()>& pred, const char* step) {
            EXPECT_TRUE(run.term().wait_until(pred, 5s)) << what << ": " << step << "\n" << screen.screen_text();
        };
        wait([&] { return screen.cursor().row == 3 && screen.cursor().col == 10 && row25() == "Four digits"; }, "the help");
        EXPECT_EQ(screen.cell(25, 1).bg_index, colour[7]) << what;
        EXPECT_EQ(screen.cell(25, 80).bg_index, colour[7]) << what << ": the whole row";
        EXPECT_EQ(screen.cell(25, 1).fg_index, colour[0]) << what;

        run.term().send("12");
        wait([&] { return text_at(screen, 3, 10, 4) == "**  " && screen.cursor().col == 12; }, "hidden, as stars");
        const int bells = screen.bells();
        run.term().send("a");
        wait([&] { return row25() == "TEXT AS 9999" && screen.bells() > bells; }, "a letter refused");
        EXPECT_EQ(screen.cell(25, 1).bg_index, colour[4]) << what;
        EXPECT_EQ(screen.cell(25, 1).fg_index, colour[15]) << what;
        EXPECT_EQ(text_at(screen, 3, 10, 4), "**  ") << what;
        run.term().send("\x7f\x7f\t");
        wait([&] { return screen.cursor().row == 5 && row25().empty(); }, "the message gone at the next key");

        run.term().send(run.arrow('C'));
        wait([&] { return text_at(screen, 5, 10, 8) == "30 DAYS "; }, "Right");
        run.term().send(" ");
        wait([&] { return text_at(screen, 5, 10, 8) == "60 DAYS "; }, "Space");
        run.term().send(run.arrow('D'));
        wait([&] { return text_at(screen, 5, 10, 8) == "30 DAYS "; }, "Left");
        run.term().send("6");
        wait([&] { return text_at(screen, 5, 10, 8) == "60 DAYS "; }, "a choice by its first character");
        run.term().send("\t ");
        wait([&] { return text_at(screen, 7, 10, 1) == "X"; }, "the check box");

        // Enter on the last: the empty pin, which must be answered, gets the cursor.
        run.term().send("\r");
        wait([&] { return screen.cursor().row == 3 && screen.cursor().col == 10 && row25() == "AN ANSWER IS NEEDED"; },
             "the first field that fails");
        run.term().send("1234\x1b[Z\r");
        const auto e = run.end();
        EXPECT_EQ(e.status, 0) << what << ": " << e.err;
        EXPECT_EQ(e.out, "{\"pin\": \"1234\", \"terms\": \"60 DAYS\", \"ok\": true}\n") << what;
    }
}

// Answers that cannot be written: a line that says so and a status of its own, 3,
// neither a traceback nor the status of a cancelled form.
TEST(GeneratedPrograms, AnswersThatCannotBeWritten) {
    struct Case {
        const char* name;
        std::string out;
        std::string reason;
    };
    const Case cases[] = {
        {"a full disk", ">/dev/full", "No space left on device"},
        {"no standard output", ">&-", "Bad file descriptor"},
        {"a pipe nobody reads", "| :", "Broken pipe"},
    };
    TempFolder folder;
    write_edge_fields(folder);
    for (const Language lang : kLanguages) {
        const std::vector<std::string> command = build(lang);
        const std::string prefix = lang == Language::python ? "FORM.py: " : "FORM: ";
        for (const Case& c : cases) {
            const std::string what = std::string(c.name) + ", " + name_of(lang);
            OnATerminal run(folder, command, "xterm-256color", 25, 80, c.out);
            ASSERT_TRUE(run.term().wait_until([&] { return run.screen().cursor().row == 5 && run.screen().cursor().col == 78; }))
                << what << "\n" << run.screen().screen_text();
            run.term().send("ab\rc\r");
            const auto e = run.end();
            EXPECT_EQ(e.status, 3) << what << ": " << e.err;
            EXPECT_EQ(e.err, prefix + "cannot write the answers: " + c.reason + "\n") << what;
            expect_restored(e, run.screen(), what);
        }
    }
}

TEST(GeneratedPrograms, NoTerminalOrTooSmallOne) {
    TempFolder folder;
    write_sample(folder);
    for (const Language lang : kLanguages) {
        const std::vector<std::string> command = build(lang);
        const std::string prefix = lang == Language::python ? "FORM.py: " : "FORM: ";

        // Without a controlling terminal, whatever the standard streams are.
        const Outcome none = testsupport::run_program(command, {}, [] { ::setsid(); });
        EXPECT_EQ(none.status, 2) << name_of(lang);
        EXPECT_EQ(none.out, "");
        EXPECT_TRUE(none.err.starts_with(prefix + "no terminal to show the form on (")) << none.err;

        OnATerminal small(folder, command, "xterm-256color", 24);
        const auto e = small.end();
        EXPECT_EQ(e.status, 2) << name_of(lang);
        EXPECT_EQ(e.out, "");
        EXPECT_EQ(e.err, prefix + "the terminal is 80 x 24; the form needs 80 x 25\n");
        expect_restored(e, small.screen(), "too small");
    }
}

// The declarations and the two commands of the C program's opening comment, taken
// as they stand: lines indented by four after " * ".
struct Linking {
    std::string declared, compile, link;
};
Linking linking_of(const std::string& source) {
    std::istringstream comment(source.substr(0, source.find("\n */\n")));
    Linking l;
    for (std::string line; std::getline(comment, line);) {
        if (!line.starts_with(" *     ")) continue;
        line.erase(0, 7);
        if (line.starts_with("cc -c ")) l.compile = line;
        else if (line.starts_with("cc yours.c ")) l.link = line;
        else if (!line.starts_with("cc ") && !line.starts_with("answers=")) l.declared += line + "\n";
    }
    return l;
}

// Called from other code: the Python module runs nothing when imported and gives the
// answers from run(values), filled in from values first; the C program's run_form()
// fills a caller's buffers or, with named fields, starts from its struct and fills it.
TEST(GeneratedPrograms, TheFormFromOtherCode) {
    struct Case {
        std::vector<std::string> command;  // run in FORM's folder; "./yours" is built first
        std::string keys;
        std::string out;
    };
    struct Design {
        const char* name;
        std::string fields;  // FORM.fields, or none
        std::string declared;
        std::string yours;  // yours.c after its declarations
        std::vector<Case> cases;
        // Run without a terminal: a value the field cannot take is refused first.
        std::vector<std::pair<std::vector<std::string>, std::string>> refused;
    };
    const std::string py = "import FORM, sys; sys.stdout.write(repr(FORM.run(";
    const Design designs[] = {
        {"unnamed fields", "",
         "#include <wchar.h>\nint run_form(wchar_t answers[][81]); // answers[2] at least\n"
         "extern char form_problem[160];\n",
         "int main(void) {\n"
         "    wchar_t answers[2][81];\n"
         "    int result = run_form(answers);\n"
         "    printf(\"%d\", result);\n"
         "    if (result == 0) printf(\" %ls|%ls\", answers[0], answers[1]);\n"
         "    if (result == 2) printf(\" %s\", form_problem);\n"
         "    return 0;\n"
         "}\n",
         {{{PYTHON3, "-c", py + ")))"}, "ab\rc\r", "['ab', 'c']"},
          {{PYTHON3, "-c", py + ")))"}, "ab\x1b", "None"},
          {{PYTHON3, "-c", py + "['xy', 'z'])))"}, "a\rc\r", "['xya', 'z']"},
          {{"./yours"}, "ab\rc\r", "0 ab|c"},
          {{"./yours"}, "ab\x1b", "1"}},
         {}},
        {"named fields",
         "{\"fields\": [{\"row\": 5, \"column\": 78, \"length\": 3, \"name\": \"int\", \"kind\": \"number\"},"
         " {\"row\": 24, \"column\": 80, \"length\": 1, \"name\": \"ok\", \"kind\": \"yesno\"}]}",
         "#include <wchar.h>\nstruct form_answers {\n    double int_;\n    int ok;\n};\n"
         "int run_form(struct form_answers *answers);\nvoid form_clear(struct form_answers *answers);\n"
         "extern char form_problem[160];\n",
         "#include <stdlib.h>\n"
         "int main(int argc, char **argv) {\n"
         "    struct form_answers answers;\n"
         "    int result;\n"
         "    form_clear(&answers);\n"
         "    printf(\"%g|%d \", answers.int_, answers.ok);\n"
         "    if (argc > 1) {\n"
         "        answers.int_ = atof(argv[1]);\n"
         "        answers.ok = 1;\n"
         "    }\n"
         "    result = run_form(&answers);\n"
         "    printf(\"%d\", result);\n"
         "    if (result == 0) printf(\" %g|%d\", answers.int_, answers.ok);\n"
         "    if (result != 0 && result != 1) printf(\" %s\", form_problem);\n"
         "    return 0;\n"
         "}\n",
         {{{PYTHON3, "-c", py + ")))"}, "12\ry\r", "{'int': 12, 'ok': True}"},
          {{PYTHON3, "-c", py + "{'int': 7, 'ok': True})))"}, "9\r\r", "{'int': 79, 'ok': True}"},
          {{PYTHON3, "-c", py + "{'ok': True})))"}, "\r\r", "{'ok': True, 'int': None}"},
          {{"./yours"}, "12\ry\r", "nan|0 0 12|1"},
          {{"./yours", "7"}, "9\rn\r", "nan|0 0 79|0"},
          {{"./yours", "7"}, "\x1b", "nan|0 1"}},
         {{{"./yours", "1234"}, "nan|0 4 the answer for int does not fit: NUMBER"},
          {{PYTHON3, "-c", py + "{'int': 1234})))"}, "ValueError: 1234: NUMBER"}}},
    };
    for (const Design& d : designs) {
        TempFolder folder;
        write_edge_fields(folder);
        if (!d.fields.empty()) folder.write("FORM.fields", d.fields);
        build(Language::python);
        const Outcome imported = testsupport::run_program({PYTHON3, "-c", "import FORM"}, {}, [] { ::setsid(); });
        EXPECT_EQ(imported.status, 0) << imported.err;
        EXPECT_EQ(imported.out + imported.err, "") << d.name << ": importing runs nothing";

        build(Language::c);
        const Linking l = linking_of(folder.read("FORM.c"));
        EXPECT_EQ(l.declared, d.declared) << d.name;
        folder.write("yours.c", "#include <stdio.h>\n" + l.declared + d.yours);
        const Outcome clean = shell("cc -std=c99 -pedantic -Wall -Wextra -Werror -fsyntax-only yours.c");
        EXPECT_EQ(clean.status, 0) << d.name << ": " << clean.err;
        const Outcome linked = shell(l.compile + " && " + l.link);
        ASSERT_EQ(linked.status, 0) << l.compile << "\n" << l.link << "\n" << linked.err;
        const Outcome alone = testsupport::run_program({"./yours"}, {}, [] { ::setsid(); });
        EXPECT_NE(alone.out.find("2 no terminal to show the form on ("), std::string::npos) << alone.out;

        for (const auto& [command, said] : d.refused) {
            const Outcome r = testsupport::run_program(command, {}, [] { ::setsid(); });
            EXPECT_NE((r.out + r.err).find(said), std::string::npos) << d.name << ": " << r.out << r.err;
        }
        for (const Case& c : d.cases) {
            const std::string what = std::string(d.name) + ": " + c.command.back();
            OnATerminal run(folder, c.command);
            ASSERT_TRUE(run.term().wait_until([&] { return run.screen().cursor().row == 5 && run.screen().alt_screen(); }))
                << what << "\n" << run.screen().screen_text();
            run.term().send(c.keys);
            const auto e = run.end();
            EXPECT_EQ(e.status, 0) << what << ": " << e.err;
            EXPECT_EQ(e.out, c.out) << what;
            expect_restored(e, run.screen(), what);
        }
    }
}

}  // namespace
