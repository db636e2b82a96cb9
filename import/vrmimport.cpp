// vrmimport: an ANSI or plain text file as a design, NAME.vrm.
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "import/options.h"
#include "host/ending_signals.h"
#include "import/picture.h"
#include "pc/charset.h"
#include "pc/dosfile.h"
#include "pc/safe_file.h"
#include "screen/canvas.h"
#include "screenfiles/screen_image.h"

namespace {

using namespace importer;

// Ends the run with exit status 1 and one line of message, where a UsageError gives 2 and the
// usage text.
struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string read_stdin() {
    std::string bytes;
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(STDIN_FILENO, buf, sizeof buf);
        // A signal that interrupts the wait is no error: the same read is tried again, with the
        // bytes so far kept.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw Failure(std::string("cannot read the standard input: ") + std::strerror(errno));
        if (n == 0) return bytes;
        // A pipe may give fewer bytes than asked for, so only n are taken and the loop goes on
        // until a read gives 0.
        bytes.append(buf, static_cast<std::size_t>(n));
    }
}

std::string read_file(const std::string& name) {
    if (name == "-") return read_stdin();
    auto file = pc::DosFile::open_read(name, pc::FileMode::binary);
    if (!file) throw Failure(pc::why_not_readable(name));
    std::string bytes;
    std::vector<std::uint8_t> buf(65536);
    while (const std::size_t n = file->read(buf))
        bytes.append(buf.begin(), buf.begin() + static_cast<std::ptrdiff_t>(n));
    // The loop ends on any 0, so the bytes are given out only once the close has succeeded too.
    if (!file->close()) throw Failure(name + " cannot be read: " + std::strerror(errno));
    return bytes;
}

// Code page 437 as UTF-8 for the terminal, a NUL as a blank: no byte of a file's text
// can reach the terminal as a control.
std::string shown(std::string_view cp437) {
    std::string out;
    for (const char c : cp437) {
        const auto b = static_cast<std::uint8_t>(c);
        out += pc::utf8_encode(b == 0 ? U' ' : pc::cp437_to_unicode(b));
    }
    return out;
}

// Empty fields are skipped, and the commas fall only between those left: a title and a group alone
// give SAUCE: title "A", group "B".
std::string sauce_line(const screenfiles::Sauce& s) {
    std::vector<std::string> parts;
    if (!s.title.empty()) parts.push_back("title \"" + shown(s.title) + "\"");
    if (!s.author.empty()) parts.push_back("author \"" + shown(s.author) + "\"");
    if (!s.group.empty()) parts.push_back("group \"" + shown(s.group) + "\"");
    std::string line = "SAUCE:";
    for (std::size_t i = 0; i < parts.size(); ++i) line += (i == 0 ? " " : ", ") + parts[i];
    return parts.empty() ? "SAUCE: no title, author or group" : line;
}

// A run of rows or columns, counted from 1, with both ends in it.
struct Span {
    int first, last;
};

std::string spans_text(const char* one, const char* many, const std::vector<Span>& spans) {
    std::string out;
    // One or many goes by the rows or columns in all the spans together, not by the number of
    // spans: 1-1 alone gives "row 1", while 1-1 and 26-30 count 6 and give "rows 1 and 26-30".
    int count = 0;
    for (const Span& s : spans) count += s.last - s.first + 1;
    out = count == 1 ? one : many;
    for (std::size_t i = 0; i < spans.size(); ++i) {
        out += i == 0 ? " " : " and ";
        out += std::to_string(spans[i].first);
        if (spans[i].last != spans[i].first) out += "-" + std::to_string(spans[i].last);
    }
    return out;
}

// "rows 25-59 left out", or nothing when the window holds the whole picture.
std::string left_out(const Picture& p, const ReadOptions& o) {
    // With --row 30 and a picture of 60 rows, the window holds rows 30 to 53, so the spans are
    // 1-29 and 54-60. Columns before the window are listed even when blank, those after it only as
    // far as something is drawn.
    std::vector<Span> rows, cols;
    if (o.first_row > 1) rows.push_back({1, std::min(o.first_row - 1, p.rows)});
    if (p.rows >= o.first_row + kWindowRows) rows.push_back({o.first_row + kWindowRows, p.rows});
    if (o.first_col > 1) cols.push_back({1, o.first_col - 1});
    if (p.drawn_cols >= o.first_col + kWindowCols) cols.push_back({o.first_col + kWindowCols, p.drawn_cols});
    std::string out;
    if (!rows.empty()) out = spans_text("row", "rows", rows);
    if (!cols.empty()) out += (out.empty() ? "" : ", ") + spans_text("column", "columns", cols);
    return out.empty() ? out : out + " left out";
}

void check_window(const std::string& file, const Picture& p, const ReadOptions& o) {
    // An empty picture has 0 rows and still passes at row 1, which gives a blank design.
    if (o.first_row > 1 && o.first_row > p.rows)
        throw Failure(file + " has " + std::to_string(p.rows) + (p.rows == 1 ? " row" : " rows") + "; --row " +
                      std::to_string(o.first_row) + " is past them");
    // Measured against the screen's width, not the last column drawn on, so a window over blank
    // columns is allowed.
    if (o.first_col > p.width)
        throw Failure(file + " is " + std::to_string(p.width) + " columns wide; --col " + std::to_string(o.first_col) +
                      " is past them");
}

void write_design(const std::string& name, const Picture& p) {
    screen::Canvas canvas;
    for (int r = 1; r <= kWindowRows; ++r)
        for (int c = 1; c <= kWindowCols; ++c) {
            canvas.chars[screen::at(r, c)] = p.at(r, c).ch;
            canvas.attrs[screen::at(r, c)] = p.at(r, c).attr;
        }
    const std::string bytes = screenfiles::encode_screen_image(canvas, screen::Region{}, 0);
    const std::string file = name + ".vrm";
    // Cleared so that a failure that sets no errno is reported without a cause, not with one left
    // from an earlier call.
    errno = 0;
    auto out = pc::SafeFile::create(file, pc::FileMode::binary);
    if (out && out->write(bytes) && out->commit()) return;
    // Kept before the message is built, as the calls in it may change errno.
    const int err = errno;
    throw Failure("cannot write " + file + (err != 0 ? std::string(": ") + std::strerror(err) : std::string()) +
                  (pc::dos_exists(file) ? " (the old one is kept)" : ""));
}

}  // namespace

// Standard output gets only the help and version texts; notes and errors go to standard error, and
// a note about what was left out does not change exit status 0.
int main(int argc, char** argv) {
    // Skips the program's name; with an argc of 0 the range is empty instead of starting past its
    // end.
    const std::vector<std::string_view> args(argv + std::min(argc, 1), argv + argc);
    Options o;
    try {
        o = parse_options(args);
    } catch (const UsageError& e) {
        std::cerr << "vrmimport: " << e.what() << "\n" << kUsage;
        return 2;
    }
    if (o.help) {
        std::cout << kUsage << kHelp;
        return 0;
    }
    if (o.version) {
        std::cout << "vrmimport " TP_VERSION "\n";
        return 0;
    }
    // Ended by a signal while NAME.vrm is written, the temporary file goes too.
    const host::EndingSignals ending;
    // A file-size limit makes the write fail, which is reported, instead of ending us.
    std::signal(SIGXFSZ, SIG_IGN);
    // For messages only: read_file still needs the "-" to know the standard input.
    const std::string shown_file = o.file == "-" ? "the standard input" : o.file;
    try {
        const std::string bytes = read_file(o.file);
        Picture p;
        try {
            p = read_picture(bytes, o.read);
        } catch (const ImportError& e) {
            // An ImportError does not say which file it means, so the name is put in front here
            // and the outer catch reports it.
            throw Failure(shown_file + " " + e.what());
        }
        if (p.sauce) std::cerr << "vrmimport: " << sauce_line(*p.sauce) << "\n";
        // The picture's size is known only after reading, and a wrong --row or --col must be
        // refused before a design is written.
        check_window(shown_file, p, o.read);
        write_design(o.name, p);
        if (const std::string gone = left_out(p, o.read); !gone.empty()) std::cerr << "vrmimport: " << gone << "\n";
        if (p.at_signs > 0)
            std::cerr << "vrmimport: " << p.at_signs << (p.at_signs == 1 ? " cell holds" : " cells hold")
                      << " \"@\", which the painter takes for a field marker and shows as a blank\n";
    } catch (const Failure& e) {
        std::cerr << "vrmimport: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
