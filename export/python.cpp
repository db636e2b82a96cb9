#include "export/python.h"

#include <cstdio>

#include "export/program_text.h"
#include "host/colour_depth.h"

namespace exporter {

namespace {

// The program around the tables; @NAME@ and the tables are filled in.
constexpr std::string_view kProgram = R"py(#!/usr/bin/env python3
"""The screen @NAME@, made with the painter, and its form, for a terminal of 80 x 25.

Run it to fill in the form: the screen is drawn on the terminal and the answers
go to the standard output as one JSON list of strings, one per field:

    answers=$(python3 @NAME@.py)

Exit status 0 when the form was finished, 1 when it was cancelled (nothing is
written), 2 when there is no terminal of at least 80 x 25.  Imported, run()
gives the answers as a list, or None when the form was cancelled.

A field takes at most its length in characters; Backspace, Left and Right edit
it.  Enter or Tab goes to the next field, Shift-Tab or Up to the one before;
Enter on the last field finishes the form and Esc cancels it.  A screen
without fields stays until a key is pressed.
"""

import curses
import json
import locale
import os
import signal
import sys
import threading
import unicodedata

# Rows 1 to 24 of the screen, each a list of runs of cells in one PC attribute
# (bits 0-3 the foreground colour, 4-6 the background, 7 blink) with their text.
ROWS = [
@ROWS@]

# The form's fields in order: row and column (counted from 1), length, attribute.
FIELDS = [
@FIELDS@]

# The curses colours that stand for the PC's sixteen: the nearest of a terminal's
# 256, and the ANSI colours of a terminal of 16 (of 8 for the first eight).
COLOURS_256 = (@COLOURS_256@)
COLOURS_16 = (@COLOURS_16@)

ESC = "\x1b"
ENTER = ("\n", "\r", curses.KEY_ENTER)
NEXT = ("\t", curses.KEY_DOWN)
PREVIOUS = (curses.KEY_BTAB, curses.KEY_UP)
BACKSPACE = ("\x7f", "\b", curses.KEY_BACKSPACE)
ENDING_SIGNALS = (signal.SIGHUP, signal.SIGTERM, signal.SIGQUIT)


class TerminalError(Exception):
    """There is no terminal to show the form on, or it is smaller than 80 x 25."""


class _Ended(Exception):
    """A signal that ends the program came while the form was on the terminal."""

    def __init__(self, signum):
        super().__init__(signum)
        self.signum = signum


def _end(signum, frame):
    raise _Ended(signum)


def _no_colours(attr):
    bold = curses.A_BOLD if attr & 0x08 else 0
    reverse = curses.A_REVERSE if attr & 0x70 else 0
    blink = curses.A_BLINK if attr & 0x80 else 0
    return bold | reverse | blink


def colour_attributes():
    """Sets up the terminal's colours; gives the curses attributes of a PC one."""
    if not curses.has_colors():
        return _no_colours
    curses.start_color()
    if curses.COLORS < 8:
        return _no_colours
    sixteen = curses.COLORS >= 16
    table = COLOURS_256 if curses.COLORS >= 256 else COLOURS_16
    pairs = {}

    def attributes(attr):
        fg, bg = attr & 15, attr >> 4 & 7
        extra = curses.A_BLINK if attr & 0x80 else 0
        if not sixteen:
            # Eight colours: a bright foreground is the low one, bold.
            extra |= curses.A_BOLD if fg & 8 else 0
            fg &= 7
        if (fg, bg) not in pairs:
            # Pairs are made as the screen needs them; should the terminal have
            # too few, the rest take its own colours (pair 0).
            number = len(pairs) + 1
            if number < curses.COLOR_PAIRS:
                curses.init_pair(number, table[fg], table[bg])
            else:
                number = 0
            pairs[(fg, bg)] = number
        return curses.color_pair(pairs[(fg, bg)]) | extra
    return attributes


def draw(screen, attributes, answers):
    """The screen on rows 1 to 24, then every field with its answer so far."""
    for y, runs in enumerate(ROWS):
        x = 0
        for attr, text in runs:
            screen.addstr(y, x, text, attributes(attr))
            x += len(text)
    for (row, column, length, attr), answer in zip(FIELDS, answers):
        screen.addstr(row - 1, column - 1, answer.ljust(length), attributes(attr))


def _fits_a_cell(key):
    return (isinstance(key, str) and key.isprintable() and not unicodedata.combining(key)
            and unicodedata.east_asian_width(key) not in ("W", "F"))


def _show(screen, attributes, answers, cursor):
    try:
        draw(screen, attributes, answers)
        if cursor:
            screen.move(*cursor)
    except curses.error:
        pass  # a terminal made smaller shows what fits
    screen.refresh()


def _show_cursor(visibility):
    try:
        curses.curs_set(visibility)
    except curses.error:
        pass


def fill_in(screen, attributes):
    """Runs the form on the screen: the answers, or None when it was cancelled."""
    answers = [""] * len(FIELDS)
    field = 0
    place = 0  # where in its answer the cursor stands
    _show_cursor(1 if FIELDS else 0)
    while True:
        cursor = None
        if FIELDS:
            row, column, length, _ = FIELDS[field]
            cursor = (row - 1, column - 1 + min(place, length - 1))
        _show(screen, attributes, answers, cursor)
        try:
            key = screen.get_wch()
        except curses.error:
            return None  # the terminal is gone
        if key == curses.KEY_RESIZE:
            screen.clear()
            continue
        if key == ESC:
            return None
        if not FIELDS:
            return answers
        answer = answers[field]
        if key in ENTER and field == len(FIELDS) - 1:
            return answers
        if key in ENTER or key in NEXT or key in PREVIOUS:
            field = (field + (-1 if key in PREVIOUS else 1)) % len(FIELDS)
            place = len(answers[field])
        elif key in BACKSPACE and place > 0:
            answers[field] = answer[:place - 1] + answer[place:]
            place -= 1
        elif key == curses.KEY_LEFT and place > 0:
            place -= 1
        elif key == curses.KEY_RIGHT and place < len(answer):
            place += 1
        elif _fits_a_cell(key) and len(answer) < length:
            answers[field] = answer[:place] + key + answer[place:]
            place += 1
        else:
            curses.beep()


def _choose_locale():
    # The glyphs go out in UTF-8; a locale that names no character set takes it.
    try:
        locale.setlocale(locale.LC_ALL, "")
    except locale.Error:
        pass
    if (locale.nl_langinfo(locale.CODESET) != "UTF-8"
            and locale.setlocale(locale.LC_CTYPE) in ("C", "POSIX")):
        try:
            locale.setlocale(locale.LC_CTYPE, "C.UTF-8")
        except locale.Error:
            pass


def _on_the_terminal():
    _choose_locale()
    os.environ.setdefault("ESCDELAY", "25")
    try:
        screen = curses.initscr()
    except curses.error as error:
        raise TerminalError("cannot use the terminal: %s" % error) from None
    try:
        rows, columns = screen.getmaxyx()
        if rows < 25 or columns < 80:
            raise TerminalError("the terminal is %d x %d; the form needs 80 x 25" % (columns, rows))
        curses.noecho()
        curses.cbreak()
        screen.keypad(True)
        return fill_in(screen, colour_attributes())
    finally:
        curses.endwin()


def _put(fd, tty):
    """Puts the terminal on the file descriptor; gives what was there, or None."""
    try:
        saved = os.dup(fd)
    except OSError:
        saved = None
    os.dup2(tty, fd)
    return saved


def _put_back(fd, saved):
    if saved is None:
        os.close(fd)
    else:
        os.dup2(saved, fd)
        os.close(saved)


def run():
    """Shows the screen on the terminal and runs its form.

    Returns the answers, one string per field, or None when the form was
    cancelled.  Raises TerminalError when there is no terminal of at least
    80 x 25.  The terminal is restored on every way out: Ctrl-C raises
    KeyboardInterrupt then, and a hang-up or SIGTERM is sent on once it is.
    """
    try:
        tty = os.open("/dev/tty", os.O_RDWR | os.O_NOCTTY)
    except OSError as error:
        raise TerminalError("no terminal to show the form on (%s)" % error.strerror) from None
    if sys.stdout is not None:
        sys.stdout.flush()
    handlers = {}
    ended = None
    # curses draws on the standard output and reads the standard input: both are
    # the terminal while it runs, so that the answers can go to a pipe.
    saved = [_put(0, tty), _put(1, tty)]
    try:
        if threading.current_thread() is threading.main_thread():
            for signum in ENDING_SIGNALS:
                handlers[signum] = signal.signal(signum, _end)
        return _on_the_terminal()
    except _Ended as signalled:
        ended = signalled.signum
        return None
    finally:
        for signum, handler in handlers.items():
            signal.signal(signum, signal.SIG_DFL if handler is None else handler)
        _put_back(0, saved[0])
        _put_back(1, saved[1])
        os.close(tty)
        if ended is not None:
            os.kill(os.getpid(), ended)


def main():
    """Runs the form and prints its answers; gives the exit status."""
    try:
        answers = run()
    except TerminalError as error:
        print("%s: %s" % (os.path.basename(sys.argv[0]), error), file=sys.stderr)
        return 2
    except KeyboardInterrupt:
        # Ended as Ctrl-C ends a program, for the shell to see.
        signal.signal(signal.SIGINT, signal.SIG_DFL)
        os.kill(os.getpid(), signal.SIGINT)
        raise
    if answers is None:
        return 1
    print(json.dumps(answers))
    return 0


if __name__ == "__main__":
    sys.exit(main())
)py";

constexpr std::size_t kWidth = 79;

std::string hex(unsigned value, int digits) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%0*x", digits, value);
    return buf;
}

std::string attribute(std::uint8_t attr) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "0x%02X", attr);
    return buf;
}

std::string run_expression(const GlyphRun& run) {
    std::string out;
    for (const Piece& p : pieces_of(run.text)) {
        if (!out.empty()) out += " + ";
        out += python_string(p.text);
        if (p.times > 1) out += " * " + std::to_string(p.times);
    }
    return out;
}

std::string rows_table(const FormProgram& program) {
    std::string out;
    for (const auto& row : program.rows) {
        std::string line = "    [";
        for (std::size_t i = 0; i < row.size(); ++i) {
            std::string item = "(" + attribute(row[i].attr) + ", " + run_expression(row[i]) + ")";
            item += i + 1 < row.size() ? "," : "],";
            // A long row goes on over more lines, a run at a time.
            if (i > 0 && line.size() + 1 + item.size() > kWidth) {
                out += line + "\n";
                line = "     " + item;
            } else {
                line += (i > 0 ? " " : "") + item;
            }
        }
        out += line + "\n";
    }
    return out;
}

std::string fields_table(const FormProgram& program) {
    std::string out;
    for (const FormField& f : program.fields)
        out += "    (" + std::to_string(f.row) + ", " + std::to_string(f.col) + ", " + std::to_string(f.length) + ", " +
               attribute(f.attr) + "),\n";
    return out;
}

}  // namespace

std::string python_string(std::u32string_view text) {
    std::string out = "\"";
    for (const char32_t c : text) {
        if (c == U'"' || c == U'\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else if (c < 0x80) {
            out += "\\x" + hex(c, 2);
        } else if (c <= 0xFFFF) {
            out += "\\u" + hex(c, 4);
        } else {
            out += "\\U" + hex(c, 8);
        }
    }
    return out + "\"";
}

std::string to_python(const FormProgram& program) {
    return fill_template(kProgram, {
                                       {"@NAME@", comment_name(program.design)},
                                       {"@ROWS@", rows_table(program)},
                                       {"@FIELDS@", fields_table(program)},
                                       {"@COLOURS_256@", number_list(host::terminal_colours_256())},
                                       {"@COLOURS_16@", number_list(host::terminal_colours_16())},
                                   });
}

}  // namespace exporter
