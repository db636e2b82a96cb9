// The web page: read back as markup (structure, escaping), and shown by a real
// browser (headless Chromium), whose screenshot must have each cell's background.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <thread>

#include "common/temp_folder.h"
#include "export/html.h"
#include "export_support.h"
#include "pc/charset.h"

namespace {

using exporter::ScreenCells;

// Gives the text after the first open up to the nearest close behind it. A missing marker gives an
// empty string, which looks the same as an empty section.
std::string between(const std::string& s, const std::string& open, const std::string& close) {
    const auto a = s.find(open);
    if (a == std::string::npos) return {};
    const auto b = s.find(close, a + open.size());
    if (b == std::string::npos) return {};
    return s.substr(a + open.size(), b - a - open.size());
}

// Steps on by one character after a hit, so overlapping matches count too. A closing tag is not
// counted for "<pre", because its slash breaks the match.
std::size_t count(const std::string& s, const std::string& what) {
    std::size_t n = 0;
    for (auto i = s.find(what); i != std::string::npos; i = s.find(what, i + 1)) ++n;
    return n;
}

// One character position read back from the page. A colour stays -1 when its class is absent, and
// no attribute value equals that, so a missing class fails the comparison.
struct ParsedCell {
    char32_t glyph = 0;
    int fg = -1, bg = -1;
    bool blink = false;
};

// The <pre>'s rows as cells, from its spans; fails the test on anything else in it.
std::vector<std::vector<ParsedCell>> parse_screen(const std::string& pre) {
    // Starts with one row because a newline separates rows here: 24 rows need 23 newlines, and a
    // trailing one would add an empty 25th row.
    std::vector<std::vector<ParsedCell>> rows(1);
    std::size_t i = 0;
    while (i < pre.size()) {
        if (pre[i] == '\n') {
            rows.emplace_back();
            ++i;
            continue;
        }
        // 13 is the length of the opening text up to and including the quote, so i + 13 is where
        // the class list starts.
        if (pre.compare(i, 13, "<span class=\"") != 0) {
            ADD_FAILURE() << "not a span at " << i << ": " << pre.substr(i, 40);
            return rows;
        }
        const auto q = pre.find('"', i + 13);
        std::istringstream classes(pre.substr(i + 13, q - i - 13));
        ParsedCell style;
        // Classes are split at spaces: "f14 b1 k" sets fg 14, bg 1 and blink. "k" is compared
        // whole, the other two by first letter with the number after it.
        for (std::string c; classes >> c;) {
            if (c == "k") style.blink = true;
            else if (c[0] == 'f') style.fg = std::stoi(c.substr(1));
            else if (c[0] == 'b') style.bg = std::stoi(c.substr(1));
            else ADD_FAILURE() << "class " << c;
        }
        // The quote must be followed directly by the end of the tag, so class is the only
        // attribute a span may have.
        EXPECT_EQ(pre.compare(q, 2, "\">"), 0);
        const auto end = pre.find("</span>", q);
        std::string text = pre.substr(q + 2, end - q - 2);
        // The ampersand is missing from this list because it may start a character reference; the
        // decoding loop below checks it.
        for (const char bad : {'<', '>', '"', '\''}) EXPECT_EQ(text.find(bad), std::string::npos) << text;
        // Character references back to characters.
        const std::pair<const char*, const char*> refs[] = {
            {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&amp;", "&"}};
        std::string plain;
        // One pass from left to right, so decoded text is not decoded again: "&amp;lt;" becomes
        // "&lt;" and not "<". Decoding in repeated passes would hide a page that escaped too
        // little.
        for (std::size_t k = 0; k < text.size();) {
            bool matched = false;
            for (const auto& [ref, ch] : refs)
                if (text.compare(k, std::strlen(ref), ref) == 0) {
                    plain += ch;
                    k += std::strlen(ref);
                    matched = true;
                    break;
                }
            if (!matched) {
                // Records the failure but still copies the character and moves on, so the loop
                // ends.
                EXPECT_NE(text[k], '&') << "a bare & in " << text;
                plain += text[k++];
            }
        }
        // Each code point becomes one cell in the span's style. The loop relies on
        // utf8_decode_front taking what it reads off the front of rest; text it cannot decode
        // gives glyph 0.
        std::string_view rest = plain;
        while (!rest.empty()) {
            ParsedCell cell = style;
            cell.glyph = pc::utf8_decode_front(rest).value_or(0);
            rows.back().push_back(cell);
        }
        i = end + 7;
    }
    return rows;
}

// 11 and 3 are odd, so both the character and the attribute run through all 256 values in 256
// consecutive cells. Cell i = 81 is row 2, column 2, with character 896 mod 256 = 128 and
// attribute 243. The markup text then replaces the start of row 1.
ScreenCells markup_design() {
    ScreenCells s;
    for (int i = 0; i < 24 * 80; ++i)
        s.set(i / 80 + 1, i % 80 + 1, pc::Cell{static_cast<std::uint8_t>(i * 11 + 5), static_cast<std::uint8_t>(i * 3)});
    export_test::put(s, 1, 1, "<b>&amp;\"'</b><script>alert(1)</script>", 0x1E);
    return s;
}

TEST(Html, ASelfContainedPageOfEscapedCells) {
    const ScreenCells s = markup_design();
    const std::string page = exporter::to_html(s, {"<&>\"' FORM", false});
    // rfind with position 0 can match only at the very start, which makes this a prefix test.
    EXPECT_EQ(page.rfind("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">", 0), 0u);
    EXPECT_EQ(between(page, "<title>", "</title>"), "&lt;&amp;&gt;&quot;&#39; FORM");
    // The design itself holds a script tag as text, so finding "<script" would also mean that a
    // cell went out unescaped.
    for (const char* external : {"<script", "src=", "href=", "url(", "@import", "http:", "https:", "<link"})
        EXPECT_EQ(page.find(external), std::string::npos) << external;
    EXPECT_EQ(count(page, "<pre"), 1u);
    const std::string style = between(page, "<style>\n", "</style>");
    EXPECT_NE(style.find("font-family: \"DejaVu Sans Mono\""), std::string::npos);
    EXPECT_NE(style.find(".f6 { color: #aa5500; }"), std::string::npos) << "brown";
    EXPECT_NE(style.find(".b6 { background: #aa5500; }"), std::string::npos);
    EXPECT_NE(style.find(".f8 { color: #555555; }"), std::string::npos);
    EXPECT_NE(style.find(".k { animation: blink"), std::string::npos);

    const auto rows = parse_screen(between(page, "<pre class=\"screen\">", "</pre>"));
    // These size checks are ASSERTs because the loops index rows and columns directly and would
    // run past the end of a short one.
    ASSERT_EQ(rows.size(), 24u);
    for (int r = 1; r <= 24; ++r) {
        ASSERT_EQ(rows[static_cast<std::size_t>(r - 1)].size(), 80u) << "row " << r;
        for (int c = 1; c <= 80; ++c) {
            const pc::Cell cell = s.at(r, c);
            const ParsedCell& p = rows[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(c - 1)];
            // Character 0 is expected as a space, not as its entry in the character table.
            ASSERT_EQ(p.glyph, cell.ch == 0 ? U' ' : pc::kCp437[cell.ch]) << r << "," << c;
            ASSERT_EQ(p.fg, cell.attr & 0x0F) << r << "," << c;
            // The attribute's top bit is blink, which leaves three bits for the background: 9Eh is
            // foreground 14, background 1, blinking.
            ASSERT_EQ(p.bg, (cell.attr >> 4) & 0x07) << r << "," << c;
            ASSERT_EQ(p.blink, (cell.attr & 0x80) != 0) << r << "," << c;
        }
    }
    // The formula's neighbours differ by 3 in attribute, so their foregrounds differ and each
    // needs its own span. The saving comes from the text in row 1, which has one attribute.
    EXPECT_LT(count(page, "<span"), 24u * 80u) << "runs of one colour share a span";
}

TEST(Html, TheBorderColourAroundTheScreen) {
    ScreenCells s = export_test::blank_screen();
    s.border = 6;
    // The search includes the property that follows the colour, because the .b6 rule contains the
    // same background in both pages.
    EXPECT_NE(exporter::to_html(s, {"B", true}).find("background: #aa5500; font-variant"), std::string::npos);
    EXPECT_EQ(exporter::to_html(s, {"B", false}).find("#aa5500; font-variant"), std::string::npos);
}

// Runs the browser to its end, or kills it after the deadline; true when it ended well.
bool run_browser(const std::vector<std::string>& args, const std::string& log) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(fd, 1);
        ::dup2(fd, 2);
        // The pointers refer to the strings in args, which the child keeps until execv replaces
        // it. The closing null marks the end of the list.
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::setpgid(0, 0);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    int status = 0;
    // With WNOHANG, waitpid gives 0 while the browser still runs, so the loop can watch the
    // deadline between naps of 50 ms.
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        // The child made itself leader of a process group, so killing -pid also reaches the helper
        // processes the browser started. The second waitpid collects the dead child.
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(-pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // Death by a signal counts as failure, and so does the status 127 that the child gives when
    // execv could not start the browser.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Every cell has a background other than black, so the screen is the picture's part
// that is not black; text is drawn in its background colour, so the middle of every
// cell shows the background whatever the glyph. A markup character that was not
// escaped would shift or swallow the cells after it.
TEST(Html, ABrowserShowsEveryCellsBackground) {
    const std::string chromium = export_test::find_on_path("chromium");
    ASSERT_FALSE(chromium.empty()) << "chromium is not on PATH (./dev.sh test installs it)";
    testsupport::TempFolder folder;
    ScreenCells s;
    for (int r = 1; r <= 24; ++r)
        for (int c = 1; c <= 80; ++c) {
            // Gives 1 to 7, never black, and differs between neighbours: row 1 starts 5, 6, 7, 1
            // and row 2 starts 1, 2. A cell shifted by one place therefore shows a wrong colour.
            const int bg = 1 + (r * 3 + c) % 7;
            const int blink = (r + c) % 5 == 0 ? 0x80 : 0;
            // The same number goes into foreground and background: 5 gives 55h, or D5h with blink.
            s.set(r, c, pc::Cell{static_cast<std::uint8_t>((r * 80 + c) % 256), static_cast<std::uint8_t>(blink | bg << 4 | bg)});
        }
    // The comment opener is never closed, so unescaped it would swallow the rest of the screen.
    const std::string markup = "<b>x</b>&amp;<i>\"'</i><!--";
    export_test::put(s, 2, 3, markup, 0x44);  // one colour: one span, where markup would act
    folder.write("page.html", exporter::to_html(s, {"SHOT", false}));
    std::filesystem::create_directory(folder.path() + "/profile");

    // Scale factor 1 makes a CSS pixel one picture pixel, and the sRGB profile keeps the colours
    // comparable with the palette. The profile directory lies in the test's own folder, apart from
    // any user's settings.
    std::vector<std::string> args = {chromium, "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                                     "--disable-background-networking", "--disable-component-update", "--disable-sync",
                                     "--user-data-dir=" + folder.path() + "/profile", "--hide-scrollbars",
                                     "--force-device-scale-factor=1", "--force-color-profile=srgb", "--window-size=1000,560",
                                     "--screenshot=" + folder.path() + "/shot.png"};
    if (::geteuid() == 0) args.emplace_back("--no-sandbox");  // root has no sandbox to drop into
    args.push_back("file://" + folder.path() + "/page.html");
    ASSERT_TRUE(run_browser(args, folder.path() + "/browser.log")) << folder.read("browser.log");
    const auto shot = export_test::decode_png(folder.read("shot.png"));
    ASSERT_TRUE(shot.has_value()) << folder.read("browser.log");

    // The box starts inside out, so a wholly black picture leaves right at -1 and fails the first
    // check below.
    int left = shot->width, right = -1, top = shot->height, bottom = -1;
    for (int y = 0; y < shot->height; ++y)
        for (int x = 0; x < shot->width; ++x)
            if (shot->at(x, y) != export_test::kVga[0]) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    ASSERT_GT(right, left);
    ASSERT_LT(right, shot->width - 1) << "the screen does not fit the window";
    ASSERT_LT(bottom, shot->height - 1) << "the screen does not fit the window";
    // Cell sizes stay fractional, since the browser's font need not have whole-pixel widths. Both
    // edges are inclusive, hence the + 1: left 8 and right 807 give 800 / 80 = 10.
    const double cw = (right - left + 1) / 80.0, ch = (bottom - top + 1) / 24.0;
    EXPECT_GT(cw, 6.0);
    EXPECT_GT(ch, 12.0);
    for (int r = 1; r <= 24; ++r)
        for (int c = 1; c <= 80; ++c) {
            // Subtracting 0.5 aims at the middle of the cell: with left 8 and width 10, column 1
            // is sampled at x = 13, far from rounding errors at the edges.
            const int x = left + static_cast<int>((c - 0.5) * cw), y = top + static_cast<int>((r - 0.5) * ch);
            const export_test::Rgb want = export_test::kVga[(s.at(r, c).attr >> 4) & 0x07];
            const export_test::Rgb got = shot->at(x, y);
            // A glyph drawn in the background's colour blends into it within a level or
            // two; any other VGA colour is 55h away in some channel.
            const auto near = [](int a, int b) { return std::abs(a - b) <= 2; };
            ASSERT_TRUE(near(got.r, want.r) && near(got.g, want.g) && near(got.b, want.b)) << "cell " << r << "," << c << " at pixel " << x << "," << y << " is "
                                            << export_test::describe(got) << ", not " << export_test::describe(want);
        }
}

}  // namespace
