#include "export/c_source.h"

#include <cstdio>

#include "export/program_text.h"
#include "host/colour_depth.h"

namespace exporter {

namespace {

// The program around the tables; @NAME@, @PROGRAM@ and the tables are filled in.
constexpr std::string_view kProgram = R"c(/* The screen @NAME@, made with the painter, and its form, for a terminal of 80 x 25.
 *
 *     cc @NAME@.c $(pkg-config --cflags --libs ncursesw) -o @NAME@
 *     answers=$(./@NAME@)
 *
 * The screen is drawn on the terminal and the answers go to the standard output
 * as one JSON list of strings, one per field. Exit status 0 when the form was
 * finished, 1 when it was cancelled (nothing is written), 2 when there is no
 * terminal of at least 80 x 25. run_form() runs the form for a program of its
 * own and leaves the answers in its buffers.
 *
 * A field takes at most its length in characters; Backspace, Left and Right
 * edit it. Enter or Tab goes to the next field, Shift-Tab or Up to the one
 * before; Enter on the last field finishes the form and Esc cancels it. A
 * screen without fields stays until a key is pressed.
 */
#ifndef _XOPEN_SOURCE
#define _XOPEN_SOURCE 700
#endif
#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif

#include <curses.h>
#include <errno.h>
#include <langinfo.h>
#include <locale.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <wchar.h>
#include <wctype.h>

/* A piece of a row of the screen: cells in one PC attribute (bits 0-3 the
 * foreground colour, 4-6 the background, 7 blink), its text written `times`
 * times over. A row's pieces follow one another from column 1. */
struct piece {
    int row;
    int attr;
    int times;
    const wchar_t *text;
};

static const struct piece screen_pieces[] = {
@PIECES@};

#define PIECE_COUNT (sizeof screen_pieces / sizeof screen_pieces[0])

/* The form's fields in order: row and column (counted from 1), length, attribute. */
struct field {
    int row;
    int column;
    int length;
    int attr;
};

#define FIELD_COUNT @FIELD_COUNT@
#define ANSWER_SPACE 81 /* the longest field, 80 characters, and a terminating null */

static const struct field fields[FIELD_COUNT + 1] = {
@FIELDS@    {0, 0, 0, 0} /* after the last */
};

/* The curses colours that stand for the PC's sixteen: the nearest of a terminal's
 * 256, and the ANSI colours of a terminal of 16 (of 8 for the first eight). */
static const short colours_256[16] = {@COLOURS_256@};
static const short colours_16[16] = {@COLOURS_16@};

static const char program_name[] = @PROGRAM@;

enum { FORM_DONE = 0, FORM_CANCELLED = 1, FORM_NO_TERMINAL = 2 };

/* Why run_form() gave FORM_NO_TERMINAL. */
char form_problem[160];

static volatile sig_atomic_t ending_signal;
static int colours; /* 16: sixteen or more; 8: eight, a bright foreground bold; 0: none */
static const short *colour_table;
static short pair_numbers[8][16]; /* by background and foreground; 0: not made yet */
static short pairs_made;

static void note_signal(int signum)
{
    ending_signal = signum;
}

static void set_up_colours(void)
{
    colours = 0;
    pairs_made = 0;
    memset(pair_numbers, 0, sizeof pair_numbers);
    if (!has_colors() || start_color() == ERR || COLORS < 8)
        return;
    colours = COLORS >= 16 ? 16 : 8;
    colour_table = COLORS >= 256 ? colours_256 : colours_16;
}

/* The curses attributes of a PC attribute. */
static attr_t attributes(int attr)
{
    int fg = attr & 15, bg = attr >> 4 & 7;
    attr_t a = (attr & 0x80) ? A_BLINK : A_NORMAL;

    if (fg >= 8 && colours != 16)
        a |= A_BOLD;
    if (colours == 0)
        return bg != 0 ? a | A_REVERSE : a;
    if (colours == 8)
        fg &= 7;
    if (pair_numbers[bg][fg] == 0) {
        /* Pairs are made as the screen needs them; should the terminal have too
         * few, the rest take its own colours (pair 0). */
        if (pairs_made + 1 < COLOR_PAIRS) {
            pairs_made++;
            init_pair(pairs_made, colour_table[fg], colour_table[bg]);
            pair_numbers[bg][fg] = pairs_made;
        } else {
            pair_numbers[bg][fg] = -1;
        }
    }
    return a | (attr_t)COLOR_PAIR(pair_numbers[bg][fg] > 0 ? pair_numbers[bg][fg] : 0);
}

/* The screen on rows 1 to 24, then every field with its answer so far. */
static void draw(wchar_t answers[][ANSWER_SPACE])
{
    size_t i;
    int row = 0, column = 1, k, n;

    for (i = 0; i < PIECE_COUNT; i++) {
        const struct piece *p = &screen_pieces[i];
        if (p->row != row) {
            row = p->row;
            column = 1;
        }
        attrset((int)attributes(p->attr));
        for (k = 0; k < p->times; k++) {
            mvaddwstr(row - 1, column - 1, p->text);
            column += (int)wcslen(p->text);
        }
    }
    for (n = 0; n < FIELD_COUNT; n++) {
        const struct field *f = &fields[n];
        attrset((int)attributes(f->attr));
        mvaddwstr(f->row - 1, f->column - 1, answers[n]);
        for (k = (int)wcslen(answers[n]); k < f->length; k++)
            addch(' ');
    }
    attrset(A_NORMAL);
}

static int typed(int got, wint_t key, wint_t c)
{
    return got == OK && key == c;
}

static int pressed(int got, wint_t key, int code)
{
    return got == KEY_CODE_YES && key == (wint_t)code;
}

static int fits_a_cell(int got, wint_t key)
{
    return got == OK && iswprint(key) && wcwidth((wchar_t)key) == 1;
}

/* Runs the form on the screen: FORM_DONE with the answers, or FORM_CANCELLED. */
static int fill_in(wchar_t answers[][ANSWER_SPACE])
{
    int field = 0, place = 0, n, got, enter, next, previous;
    wint_t key;

    for (n = 0; n < FIELD_COUNT; n++)
        answers[n][0] = L'\0';
    curs_set(FIELD_COUNT > 0 ? 1 : 0);
    for (;;) {
        const struct field *f = &fields[field];
        wchar_t *answer = answers[field];
        int length;

        draw(answers);
        if (FIELD_COUNT > 0)
            move(f->row - 1, f->column - 1 + (place < f->length ? place : f->length - 1));
        refresh();
        got = get_wch(&key);
        if (got == ERR)
            return FORM_CANCELLED; /* a signal, or the terminal is gone */
        if (pressed(got, key, KEY_RESIZE)) {
            clear();
            continue;
        }
        if (typed(got, key, 27))
            return FORM_CANCELLED;
        if (FIELD_COUNT == 0)
            return FORM_DONE;
        length = (int)wcslen(answer);
        enter = typed(got, key, L'\n') || typed(got, key, L'\r') || pressed(got, key, KEY_ENTER);
        next = typed(got, key, L'\t') || pressed(got, key, KEY_DOWN);
        previous = pressed(got, key, KEY_BTAB) || pressed(got, key, KEY_UP);
        if (enter && field == FIELD_COUNT - 1)
            return FORM_DONE;
        if (enter || next) {
            field = field + 1 < FIELD_COUNT ? field + 1 : 0;
            place = (int)wcslen(answers[field]);
        } else if (previous) {
            field = field > 0 ? field - 1 : FIELD_COUNT - 1;
            place = (int)wcslen(answers[field]);
        } else if ((typed(got, key, 127) || typed(got, key, 8) || pressed(got, key, KEY_BACKSPACE)) && place > 0) {
            wmemmove(answer + place - 1, answer + place, (size_t)(length - place + 1));
            place--;
        } else if (pressed(got, key, KEY_LEFT) && place > 0) {
            place--;
        } else if (pressed(got, key, KEY_RIGHT) && place < length) {
            place++;
        } else if (fits_a_cell(got, key) && length < f->length) {
            wmemmove(answer + place + 1, answer + place, (size_t)(length - place + 1));
            answer[place++] = (wchar_t)key;
        } else {
            beep();
        }
    }
}

/* The glyphs go out in UTF-8; a locale that names no character set takes it. */
static void choose_locale(void)
{
    const char *name;

    setlocale(LC_ALL, "");
    if (strcmp(nl_langinfo(CODESET), "UTF-8") == 0)
        return;
    name = setlocale(LC_CTYPE, NULL);
    if (name == NULL || strcmp(name, "C") == 0 || strcmp(name, "POSIX") == 0)
        setlocale(LC_CTYPE, "C.UTF-8");
}

/* Shows the screen on the terminal and runs its form. Gives FORM_DONE with each
 * field's answer in answers (room for FIELD_COUNT of them), FORM_CANCELLED, or
 * FORM_NO_TERMINAL with the reason in form_problem. The terminal is restored on
 * every way out; a signal that ends the program (Ctrl-C, a hang-up, SIGTERM) is
 * raised again once it is. */
int run_form(wchar_t answers[][ANSWER_SPACE])
{
    static const int signals[] = {SIGHUP, SIGINT, SIGQUIT, SIGTERM};
    struct sigaction noting, saved[4];
    FILE *out, *in = NULL;
    SCREEN *screen;
    int result, rows, columns;
    size_t i;

    out = fopen("/dev/tty", "w");
    if (out != NULL)
        in = fopen("/dev/tty", "r");
    if (in == NULL) {
        snprintf(form_problem, sizeof form_problem, "no terminal to show the form on (%s)", strerror(errno));
        if (out != NULL)
            fclose(out);
        return FORM_NO_TERMINAL;
    }
    choose_locale();
    /* Before curses starts, so that it leaves them to us. */
    memset(&noting, 0, sizeof noting);
    noting.sa_handler = note_signal;
    sigemptyset(&noting.sa_mask);
    ending_signal = 0;
    for (i = 0; i < 4; i++)
        sigaction(signals[i], &noting, &saved[i]);

    screen = newterm(NULL, out, in);
    if (screen == NULL) {
        snprintf(form_problem, sizeof form_problem, "cannot use the terminal type %s",
                 getenv("TERM") != NULL ? getenv("TERM") : "(none)");
        result = FORM_NO_TERMINAL;
    } else {
        getmaxyx(stdscr, rows, columns);
        if (rows < 25 || columns < 80) {
            snprintf(form_problem, sizeof form_problem, "the terminal is %d x %d; the form needs 80 x 25", columns,
                     rows);
            result = FORM_NO_TERMINAL;
        } else {
            if (getenv("ESCDELAY") == NULL)
                set_escdelay(25);
            cbreak();
            noecho();
            keypad(stdscr, TRUE);
            set_up_colours();
            result = fill_in(answers);
        }
        endwin();
        delscreen(screen);
    }
    fclose(in);
    fclose(out);
    for (i = 0; i < 4; i++)
        sigaction(signals[i], &saved[i], NULL);
    if (ending_signal != 0) {
        raise(ending_signal);
        return FORM_CANCELLED;
    }
    return result;
}

/* The answers as one JSON list, in ASCII: anything else as \uXXXX. */
static void print_answers(FILE *out, wchar_t answers[][ANSWER_SPACE])
{
    const wchar_t *c;
    unsigned long u;
    int n;

    fputc('[', out);
    for (n = 0; n < FIELD_COUNT; n++) {
        fputs(n > 0 ? ", \"" : "\"", out);
        for (c = answers[n]; *c != L'\0'; c++) {
            u = (unsigned long)*c;
            if (u == '"' || u == '\\')
                fprintf(out, "\\%c", (int)u);
            else if (u >= 0x20 && u < 0x7F)
                fputc((int)u, out);
            else if (u > 0xFFFF)
                fprintf(out, "\\u%04lx\\u%04lx", 0xD800 + ((u - 0x10000) >> 10), 0xDC00 + (u & 0x3FF));
            else
                fprintf(out, "\\u%04lx", u);
        }
        fputc('"', out);
    }
    fputs("]\n", out);
}

int main(void)
{
    wchar_t answers[FIELD_COUNT + 1][ANSWER_SPACE];
    int result = run_form(answers);

    if (result == FORM_NO_TERMINAL) {
        fprintf(stderr, "%s: %s\n", program_name, form_problem);
    } else if (result == FORM_DONE) {
        print_answers(stdout, answers);
        if (fflush(stdout) != 0) {
            fprintf(stderr, "%s: cannot write the answers: %s\n", program_name, strerror(errno));
            return FORM_CANCELLED;
        }
    }
    return result;
}
)c";

std::string printed(const char* format, unsigned value) {
    char buf[16];
    std::snprintf(buf, sizeof buf, format, value);
    return buf;
}

std::string pieces_table(const FormProgram& program) {
    std::string out;
    for (std::size_t r = 0; r < program.rows.size(); ++r)
        for (const GlyphRun& run : program.rows[r])
            for (const Piece& p : pieces_of(run.text))
                out += "    {" + std::to_string(r + 1) + ", " + printed("0x%02X", run.attr) + ", " +
                       std::to_string(p.times) + ", " + c_wide_string(p.text) + "},\n";
    return out;
}

std::string fields_table(const FormProgram& program) {
    std::string out;
    for (const FormField& f : program.fields)
        out += "    {" + std::to_string(f.row) + ", " + std::to_string(f.col) + ", " + std::to_string(f.length) + ", " +
               printed("0x%02X", f.attr) + "},\n";
    return out;
}

// The common part of both literals: the character as it stands, or its escape.
void add_char(std::string& out, char32_t c, char32_t before) {
    if (c == U'"' || c == U'\\' || (c == U'?' && before == U'?')) {
        out += '\\';
        out += static_cast<char>(c);
    } else if (c >= 0x20 && c < 0x7F) {
        out += static_cast<char>(c);
    } else if (c < 0xA0) {
        out += printed("\\%03o", c);
    } else if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) {
        out += "\\ufffd";  // no character: nothing in a design gives one
    } else if (c <= 0xFFFF) {
        out += printed("\\u%04x", c);
    } else {
        out += printed("\\U%08x", c);
    }
}

}  // namespace

std::string c_wide_string(std::u32string_view text) {
    std::string out = "L\"";
    char32_t before = 0;
    for (const char32_t c : text) {
        add_char(out, c, before);
        before = c;
    }
    return out + "\"";
}

std::string c_string(std::string_view bytes) {
    std::string out = "\"";
    char32_t before = 0;
    for (const char ch : bytes) {
        const auto b = static_cast<std::uint8_t>(ch);
        if (b >= 0x7F) out += printed("\\%03o", b);
        else add_char(out, b, before);
        before = b;
    }
    return out + "\"";
}

std::string to_c_source(const FormProgram& program) {
    return fill_template(kProgram, {
                                       {"@NAME@", comment_name(program.design)},
                                       {"@PROGRAM@", c_string(program.design)},
                                       {"@PIECES@", pieces_table(program)},
                                       {"@FIELD_COUNT@", std::to_string(program.fields.size())},
                                       {"@FIELDS@", fields_table(program)},
                                       {"@COLOURS_256@", number_list(host::terminal_colours_256())},
                                       {"@COLOURS_16@", number_list(host::terminal_colours_16())},
                                   });
}

}  // namespace exporter
