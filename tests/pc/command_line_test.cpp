// The one reader of every program's command line: values first, "--" ends the options,
// help and version only where an option may stand.
#include "pc/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr pc::OptionSpec kOptions[] = {{"--title", {}, true}, {"--output", "-o", true}, {"--ice"}};

// What a line reads as, in one text: "help", "version" or "error: MESSAGE", else the
// options (NAME=VALUE) and the names ([NAME]) in their order.
std::string read(std::vector<std::string_view> args) {
    try {
        const pc::CommandLine line = pc::read_command_line(args, kOptions);
        if (line.asked == pc::CommandLine::Asked::help) return "help";
        if (line.asked == pc::CommandLine::Asked::version) return "version";
        std::string out;
        for (const auto& [name, value] : line.options) out += std::string(name) + "=" + std::string(value) + " ";
        for (const std::string_view name : line.names) out += "[" + std::string(name) + "] ";
        return out;
    } catch (const pc::UsageError& e) {
        return std::string("error: ") + e.what();
    }
}

TEST(CommandLine, ValuesFirstThenTheEndOfOptionsThenHelp) {
    const struct {
        std::vector<std::string_view> args;
        const char* reads;
    } cases[] = {
        {{}, ""},
        {{"A", "--ice", "B"}, "--ice= [A] [B] "},
        {{"--title", "T", "A"}, "--title=T [A] "},
        {{"--title=T", "-o", "x"}, "--title=T --output=x "},
        {{"--title="}, "--title= "},
        {{"--title=a=b"}, "--title=a=b "},
        // A value is the next word whatever it holds.
        {{"--title", "--help", "A"}, "--title=--help [A] "},
        {{"--title", "--version"}, "--title=--version "},
        {{"-o", "-h"}, "--output=-h "},
        {{"-o", "--"}, "--output=-- "},
        {{"-o", "-"}, "--output=- "},
        // "--" ends the options: everything after it is a name.
        {{"--", "--help", "X"}, "[--help] [X] "},
        {{"A", "--", "--ice", "--"}, "[A] [--ice] [--] "},
        {{"--ice", "--"}, "--ice= "},
        // "-" alone and the empty word are names.
        {{"-", ""}, "[-] [] "},
        // Help and version where an option may stand, anywhere, and winning over faults.
        {{"A", "--help"}, "help"},
        {{"-h"}, "help"},
        {{"--version", "--help"}, "version"},
        {{"--bogus", "--help"}, "help"},
        {{"--help", "--title"}, "help"},
        {{"--", "--version"}, "[--version] "},
        // What means nothing.
        {{"--bogus"}, "error: unknown option --bogus"},
        {{"-x", "A"}, "error: unknown option -x"},
        {{"--bogus=1"}, "error: unknown option --bogus"},
        {{"-o"}, "error: -o needs a value"},
        {{"A", "--title"}, "error: --title needs a value"},
        {{"--ice=yes"}, "error: --ice takes no value"},
        {{"--help=x"}, "error: --help takes no value"},
        {{"-o=x"}, "error: unknown option -o=x"},
        {{"--bogus", "--other"}, "error: unknown option --bogus"},
    };
    for (const auto& c : cases) {
        std::string line;
        for (const std::string_view a : c.args) line += "'" + std::string(a) + "' ";
        EXPECT_EQ(read(c.args), c.reads) << line;
    }
}

TEST(CommandLine, AProgramWithoutOptionsKnowsHelpAndVersionAlone) {
    const auto read_plain = [](std::vector<std::string_view> args) { return pc::read_command_line(args); };
    EXPECT_EQ(read_plain({"--help"}).asked, pc::CommandLine::Asked::help);
    EXPECT_EQ(read_plain({"NAME", "--version"}).asked, pc::CommandLine::Asked::version);
    EXPECT_EQ(read_plain({"NAME"}).names, std::vector<std::string_view>{"NAME"});
    EXPECT_THROW(read_plain({"--bogus"}), pc::UsageError);
    EXPECT_THROW(read_plain({"NAME", "-o", "x"}), pc::UsageError);
}

}  // namespace
