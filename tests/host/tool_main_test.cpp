// The one main of vrmexport and vrmimport: what it answers before the work, and how
// every way the work can fail ends the program.
#include "host/tool_main.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/child.h"

namespace {

// Runs host::tool_main as a process would see it and compares exit status, standard output and
// standard error with a table of expected results. Because the call happens in a child with its
// descriptors redirected, run_tool packs the results into one string, which the parent unpacks
// into this struct. One test varies how the work callback ends; the other varies the arguments and
// also checks whether the callback was reached.
struct Ended {
    int status = -1;
    std::string out, err;
    bool ran = false;
};

// The rewind is needed because the writes through the duplicated descriptor leave the shared file
// offset at the end.
std::string contents(std::FILE* f) {
    std::rewind(f);
    std::string s;
    // An int keeps EOF distinct from a byte FFh.
    for (int c; (c = std::fgetc(f)) != EOF;) s += static_cast<char>(c);
    return s;
}

constexpr pc::OptionSpec kOptions[] = {{"--title", {}, true}};

// tool_main in a child, its standard output and error kept.
Ended run_tool(std::vector<std::string> args, const std::function<void()>& work) {
    const auto text = testsupport::in_child([&] {
        std::FILE* out = std::tmpfile();
        std::FILE* err = std::tmpfile();
        ::dup2(::fileno(out), STDOUT_FILENO);
        ::dup2(::fileno(err), STDERR_FILENO);
        // The program name goes in before any pointer is taken, since an insert can move the
        // strings.
        args.insert(args.begin(), "tool");
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        bool ran = false;
        const int status = host::tool_main(static_cast<int>(argv.size()), argv.data(),
                                           {"tool", "usage: tool NAME\n", "Help.\n"}, kOptions,
                                           [&](const pc::CommandLine&) {
                                               // Set before the work runs, so that work which
                                               // throws still counts as having run.
                                               ran = true;
                                               work();
                                           });
        const std::string o = contents(out), e = contents(err);
        // The size of the output marks where the errors begin: --help gives "0 0 23", a newline,
        // then 23 bytes of output and no errors.
        return std::to_string(status) + " " + (ran ? "1" : "0") + " " + std::to_string(o.size()) + "\n" + o + e;
    });
    // The default status of -1 matches no expected status, so a child that gave no result fails
    // its case.
    if (!text) return {};
    Ended end;
    std::size_t out_size = 0;
    int ran = 0;
    std::sscanf(text->c_str(), "%d %d %zu", &end.status, &ran, &out_size);
    // The header holds no newline of its own, so the first one found ends it, whatever the output
    // contains.
    const std::size_t body = text->find('\n') + 1;
    end.ran = ran != 0;
    end.out = text->substr(body, out_size);
    end.err = text->substr(body + out_size);
    return end;
}

TEST(ToolMain, EveryFailureOfTheWorkEndsWithItsMessageAndStatusOne) {
    const struct {
        const char* what;
        std::function<void()> work;
        int status;
        const char* err;
    } cases[] = {
        {"done", [] {}, 0, ""},
        {"a failure", [] { throw std::runtime_error("cannot write X"); }, 1, "tool: cannot write X\n"},
        {"memory", [] { throw std::bad_alloc(); }, 1, "tool: out of memory\n"},
        {"a fault of the program", [] { throw std::out_of_range("basic_string::at"); }, 1, "tool: basic_string::at\n"},
        {"not an exception", [] { throw 42; }, 1, "tool: an unknown failure\n"},
        {"a command line that means nothing, found by the work", [] { throw pc::UsageError("no name"); }, 2,
         "tool: no name\nusage: tool NAME\n"},
    };
    for (const auto& c : cases) {
        const Ended end = run_tool({"NAME"}, c.work);
        EXPECT_EQ(end.status, c.status) << c.what;
        EXPECT_EQ(end.err, c.err) << c.what;
        EXPECT_EQ(end.out, "") << c.what;
    }
}

TEST(ToolMain, HelpVersionAndUsageComeBeforeTheWork) {
    const struct {
        std::vector<std::string> args;
        // -1 is no exit status here: it marks a case where the work must run and the status be 0.
        int status;
        std::string out, err;
    } cases[] = {
        {{"--help"}, 0, "usage: tool NAME\nHelp.\n", ""},
        {{"NAME", "-h"}, 0, "usage: tool NAME\nHelp.\n", ""},
        {{"--version"}, 0, "tool " TP_VERSION "\n", ""},
        {{"--title", "--help"}, -1, "", ""},  // a title: the work runs
        {{"--bogus"}, 2, "", "tool: unknown option --bogus\nusage: tool NAME\n"},
        {{"NAME", "--title"}, 2, "", "tool: --title needs a value\nusage: tool NAME\n"},
    };
    for (const auto& c : cases) {
        const Ended end = run_tool(c.args, [] {});
        EXPECT_EQ(end.ran, c.status == -1) << c.args[0];
        EXPECT_EQ(end.status, c.status == -1 ? 0 : c.status) << c.args[0];
        EXPECT_EQ(end.out, c.out) << c.args[0];
        EXPECT_EQ(end.err, c.err) << c.args[0];
    }
}

}  // namespace
