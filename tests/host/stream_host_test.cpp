// The stream host on pipes: what it writes and what it reads are plain bytes.
#include "host/stream_host.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "pc/line_input.h"
#include "pc/machine.h"
#include "pc/run.h"

namespace {

// Owns both ends of a pipe. A closed end is set to -1, so a test may close one early and the
// destructor will not close the same number again, which could by then belong to another file.
class Pipe {
public:
    Pipe() { EXPECT_EQ(pipe(fd_), 0); }
    ~Pipe() {
        close_read();
        close_write();
    }
    int read_end() const { return fd_[0]; }
    int write_end() const { return fd_[1]; }
    // A single write has to take the whole string. With nobody reading yet, a string larger than
    // the pipe's capacity would block here for good.
    void write(const std::string& s) { ASSERT_EQ(::write(fd_[1], s.data(), s.size()), static_cast<ssize_t>(s.size())); }
    void close_write() {
        if (fd_[1] >= 0) close(fd_[1]);
        fd_[1] = -1;
    }
    void close_read() {
        if (fd_[0] >= 0) close(fd_[0]);
        fd_[0] = -1;
    }
    std::string read_all() {
        // read() returns 0 only once no write end is open, so without this the loop below would
        // wait forever. Nothing can be written through this pipe afterwards.
        close_write();
        std::string s;
        char buf[256];
        ssize_t n;
        while ((n = ::read(fd_[0], buf, sizeof buf)) > 0) s.append(buf, static_cast<std::size_t>(n));
        return s;
    }

private:
    int fd_[2] = {-1, -1};
};

TEST(StreamHost, OutputGoesOutUnchanged) {
    Pipe in, out;
    in.close_write();
    host::StreamHost host(in.read_end(), out.write_end());
    pc::Machine m(host);
    // Escape sequences, bytes above 7Fh, CR LF and a bell: what a layer that translates text or
    // line ends would change.
    const std::string bytes = "\x1b[2J\x1b[1;33;44mHELLO\x82\xC4\r\n\a";
    const pc::Outcome o = pc::run_program(m, [&] { m.write_stdout(bytes); });
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(out.read_all(), bytes);
}

TEST(StreamHost, KeysAreTheInputBytesAndItsEndEndsTheProgram) {
    Pipe in, out;
    in.write("\x1b[Aq\r\n");
    in.close_write();
    host::StreamHost host(in.read_end(), out.write_end());
    pc::Machine m(host);
    std::string keys;
    const pc::Outcome o = pc::run_program(m, [&] {
        // The loop has no exit of its own. Reading past the last byte leaves read_byte() and the
        // whole program, and run_program then returns with input_ran_out set and status 255.
        for (;;) keys += static_cast<char>(m.keyboard().read_byte());
    });
    EXPECT_EQ(keys, "\x1b[Aq\r\n");
    EXPECT_TRUE(o.input_ran_out);
    EXPECT_EQ(o.status, 255);
}

TEST(StreamHost, RedirectedLinesAndKeysShareOneInput) {
    Pipe in, out;
    in.write("first\r\nsecond\nxy");
    in.close_write();
    host::StreamHost host(in.read_end(), out.write_end());
    EXPECT_FALSE(host.stdin_is_console());
    pc::Machine m(host);
    std::vector<pc::LineInput> lines;
    std::uint8_t key = 0;
    pc::run_program(m, [&] {
        lines.push_back(pc::read_line(m, 80));
        key = m.keyboard().read_byte();  // the next byte after the first line
        lines.push_back(pc::read_line(m, 80));
        // "xy" is ended by the end of the input, not by a line feed, so it comes back incomplete.
        // One more read_line gives an empty incomplete line and does not end the program as
        // read_byte does.
        lines.push_back(pc::read_line(m, 80));
        lines.push_back(pc::read_line(m, 80));
    });
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].text, "first");
    EXPECT_TRUE(lines[0].complete);
    EXPECT_EQ(key, 's');
    // Lines go on right behind the key.
    EXPECT_EQ(lines[1].text, "econd");
    EXPECT_TRUE(lines[1].complete);
    EXPECT_EQ(lines[2].text, "xy");
    EXPECT_FALSE(lines[2].complete);
    EXPECT_EQ(lines[3].text, "");
    EXPECT_FALSE(lines[3].complete);
    EXPECT_EQ(out.read_all(), "");  // no echo when redirected
}

TEST(FdReader, LinesWithAndWithoutEnds) {
    Pipe in;
    in.write("one\ntwo\r\n\nlast");
    in.close_write();
    host::FdReader r(in.read_end());
    struct L {
        const char* text;
        bool complete;
    };
    for (const L l : {L{"one", true}, L{"two", true}, L{"", true}, L{"last", false}}) {
        const auto got = r.read_line();
        ASSERT_TRUE(got.has_value()) << l.text;
        EXPECT_EQ(got->text, l.text);
        EXPECT_EQ(got->complete, l.complete) << l.text;
    }
    // No value means the end of the input, which keeps it apart from the third line, empty but
    // complete.
    EXPECT_FALSE(r.read_line().has_value());
}

TEST(FdReader, LongLineAcrossManyReads) {
    Pipe in;
    const std::string line(10000, 'x');
    // Larger than one read of the reader and than a pipe holds: written by a child.
    if (fork() == 0) {
        in.close_read();
        in.write(line + "\nrest");
        // _exit skips the exit handlers and the flushing of buffers copied from the parent, so the
        // child does not repeat the test program's output.
        _exit(0);
    }
    // The parent's copy of the write end must go too. "rest" has no line feed, so the reader needs
    // the end of the input to return it, and that comes only when every copy is closed.
    in.close_write();
    host::FdReader r(in.read_end());
    const auto got = r.read_line();
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->text, line);
    EXPECT_EQ(r.read_line()->text, "rest");
}

}  // namespace
