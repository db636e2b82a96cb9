// vrmimport: an ANSI or plain text file as a design, NAME.vrm.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/glyphs.h"
#include "host/tool_main.h"
#include "import/options.h"
#include "import/picture.h"
#include "screen/canvas.h"
#include "screenfiles/screen_image.h"

namespace {

using namespace importer;

using Failure = std::runtime_error;  // its message ends the program, status 1

// More than any picture holds: a file this large is no screen of text.
constexpr std::size_t kMostBytes = std::size_t{64} << 20;

// The bytes of fd, which shown names in messages: at most kMostBytes.
std::string read_all(int fd, const std::string& shown) {
    const std::string too_large = shown + " is larger than 64 MiB, more than vrmimport reads";
    struct stat st {};
    // Refuses a folder or an oversized file before reading any of it. If fstat fails, reading goes
    // on, as the loop keeps the limit by itself.
    if (::fstat(fd, &st) == 0) {
        if (S_ISDIR(st.st_mode)) throw Failure(shown + " is a folder");
        // Only a regular file's st_size tells how much there is to read; a pipe is measured by the
        // loop.
        if (S_ISREG(st.st_mode) && static_cast<std::uintmax_t>(st.st_size) > kMostBytes) throw Failure(too_large);
    }
    std::string bytes;
    std::vector<char> buf(std::size_t{1} << 16);
    for (;;) {
        const ssize_t n = ::read(fd, buf.data(), buf.size());
        // A signal that interrupts the read before any data came is no failure: read again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw Failure(shown + " cannot be read: " + std::strerror(errno));
        if (n == 0) return bytes;
        // Checked before appending, so bytes never grows past the limit: exactly 64 MiB passes,
        // one byte more throws. This also catches a pipe, or a file that grew after fstat.
        if (bytes.size() + static_cast<std::size_t>(n) > kMostBytes) throw Failure(too_large);
        bytes.append(buf.data(), static_cast<std::size_t>(n));
    }
}

// The file exactly as named, or "-" for the standard input.
std::string read_input(const std::string& name, const std::string& shown) {
    // Only the bare "-" is the standard input; a file of that name can still be given as "./-".
    if (name == "-") return read_all(STDIN_FILENO, shown);
    const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // Copied at once, since building the message may change errno.
        const int err = errno;
        throw Failure(name + (err == ENOENT ? std::string(" does not exist") : " cannot be read: " + std::string(std::strerror(err))));
    }
    // Closes the descriptor whether read_all returns or throws. The standard input does not pass
    // here and stays open.
    const struct Closed {
        int fd;
        ~Closed() { ::close(fd); }
    } closed{fd};
    return read_all(fd, shown);
}

// A text of the record as the terminal shows code page 437 (a NUL as a blank), so that
// none of its bytes reaches the terminal as a control.
std::string shown(std::string_view cp437) {
    std::string out;
    for (const char c : cp437) out += host::glyph_utf8(static_cast<std::uint8_t>(c));
    return out;
}

// Empty fields are skipped and the rest joined by commas: a title A and a group B with no author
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

// Rows or columns counted from 1, both ends included.
struct Span {
    int first, last;
};

// The noun follows the total number of rows or columns, not the number of spans: {5,5} gives "row
// 5", {1,1} and {26,30} give "rows 1 and 26-30".
std::string spans_text(const char* one, const char* many, const std::vector<Span>& spans) {
    std::string out;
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
    // With --row 5 and a picture of 40 rows the window holds rows 5 to 28, so the spans are 1-4
    // and 29-40. What lies before the window is named even if it is blank; after it, columns count
    // only as far as drawn_cols.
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

// A picture of no rows passes with the default --row 1 and becomes a blank design. The column is
// held against the screen's width, not against what is drawn: at 80 columns --col 80 is accepted
// and --col 81 refused, and a window over undrawn columns is allowed.
void check_window(const std::string& file, const Picture& p, const ReadOptions& o) {
    if (o.first_row > 1 && o.first_row > p.rows)
        throw Failure(file + " has " + std::to_string(p.rows) + (p.rows == 1 ? " row" : " rows") + "; --row " +
                      std::to_string(o.first_row) + " is past them");
    if (o.first_col > p.width)
        throw Failure(file + " is " + std::to_string(p.width) + " columns wide; --col " + std::to_string(o.first_col) +
                      " is past them");
}

// Splits each window cell into the canvas's separate character and attribute arrays, at the same
// index. Cells the picture does not reach hold the blank that the window was filled with, 20h with
// attribute 07h.
void write_design(const std::string& name, const Picture& p) {
    screen::Canvas canvas;
    for (int r = 1; r <= kWindowRows; ++r)
        for (int c = 1; c <= kWindowCols; ++c) {
            canvas.chars[screen::at(r, c)] = p.at(r, c).ch;
            canvas.attrs[screen::at(r, c)] = p.at(r, c).attr;
        }
    // The design's own file, found as the painter finds it: in any case.
    host::write_whole_file(name + ".vrm", screenfiles::encode_screen_image(canvas, screen::Region{}, 0), pc::Naming::any_case);
}

// The order decides what the user sees: the SAUCE line and warnings come before the window check,
// so they appear even when --row or --col is then refused. What was left out is told only after
// the design has been written, since a failed write throws past those messages.
void import(const pc::CommandLine& line) {
    const Options o = options_of(line);
    const std::string shown_file = o.file == "-" ? "the standard input" : o.file;
    const std::string bytes = read_input(o.file, shown_file);
    Picture p;
    try {
        p = read_picture(bytes, o.read);
    } catch (const ImportError& e) {
        // The ImportError's text has no subject, so the name goes in front: "pic.ans is not text:
        // it holds NUL bytes".
        throw Failure(shown_file + " " + e.what());
    }
    if (p.sauce) std::cerr << "vrmimport: " << sauce_line(*p.sauce) << "\n";
    for (const std::string& w : p.warnings) std::cerr << "vrmimport: warning: " << w << "\n";
    check_window(shown_file, p, o.read);
    write_design(o.name, p);
    if (const std::string gone = left_out(p, o.read); !gone.empty()) std::cerr << "vrmimport: " << gone << "\n";
    // Counts cells inside the window only. This is a notice: the "@" cells go into the design
    // unchanged and the status stays 0.
    if (p.at_signs > 0)
        std::cerr << "vrmimport: " << p.at_signs << (p.at_signs == 1 ? " cell holds" : " cells hold")
                  << " \"@\", which the painter takes for a field marker and shows as a blank\n";
}

}  // namespace

int main(int argc, char** argv) { return host::tool_main(argc, argv, {"vrmimport", kUsage, kHelp}, kOptions, import); }
