// vrmexport: a design as UTF-8 ANSI, code page 437 ANSI with SAUCE, plain text, a web
// page, a PNG picture, or a program in Python or C that shows it and runs its form.
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <string>
#include <vector>

#include "export/ans.h"
#include "export/ansi.h"
#include "export/c_source.h"
#include "export/cell_font.h"
#include "export/form_fields.h"
#include "export/html.h"
#include "export/options.h"
#include "export/png.h"
#include "export/python.h"
#include "export/raster.h"
#include "export/read_design.h"
#include "export/text.h"
#include "host/tool_main.h"

namespace {

using namespace exporter;

// Today as SAUCE dates it (CCYYMMDD), in local time; SOURCE_DATE_EPOCH, where set,
// gives the day in UTC instead, so that a build makes the same bytes each time.
std::string sauce_date() {
    std::time_t t = std::time(nullptr);
    std::tm day{};
    const char* epoch = std::getenv("SOURCE_DATE_EPOCH");
    // A variable that is set but empty counts as not set.
    if (epoch != nullptr && *epoch != '\0') {
        char* end = nullptr;
        t = static_cast<std::time_t>(std::strtoll(epoch, &end, 10));
        // strtoll stops at the first character that is no part of the number, so anything left
        // over is refused: 86400 gives 19700102, 86400x an error.
        if (*end != '\0') throw ExportError("SOURCE_DATE_EPOCH is not a number of seconds");
        gmtime_r(&t, &day);
    } else {
        localtime_r(&t, &day);
    }
    char buf[16];
    std::strftime(buf, sizeof buf, "%Y%m%d", &day);
    return buf;
}

// Makes the whole output in memory. Nothing is written until it has returned, so a format that
// fails leaves an existing output file alone.
std::string render(const Options& o, const ScreenCells& cells) {
    switch (o.format) {
    case Format::ansi: {
        // A colour depth given in the options goes before what COLORTERM suggests.
        const host::ColourDepth depth = o.colours ? *o.colours : host::decide_colour_depth(std::getenv("COLORTERM"), 256);
        return to_ansi(cells, depth);
    }
    case Format::ans: {
        // Any cell width but 9 goes on as 8. sauce_date is called only when the record is wanted,
        // so a malformed SOURCE_DATE_EPOCH does not stop an export without it.
        const AnsOptions a{!o.no_sauce, o.ice, o.cell_width == 9 ? 9 : 8, o.title, o.author, o.group,
                           o.no_sauce ? std::string() : sauce_date()};
        Ans ans = to_ans(cells, a);
        if (ans.replaced > 0)
            std::cerr << "vrmexport: warning: " << ans.replaced
                      << (ans.replaced == 1 ? " cell holds a glyph" : " cells hold glyphs")
                      << " that would act in an ANSI file (07h, 08h, 09h, 0Ah, 0Dh, 1Ah or 1Bh);"
                         " written as the nearest that does not\n";
        // A member of a local object is copied on return unless it is moved.
        return std::move(ans.bytes);
    }
    case Format::text: return to_text(cells);
    case Format::html: {
        const std::string title = o.name.substr(o.name.rfind('/') + 1);
        return to_html(cells, HtmlOptions{title, o.border});
    }
    case Format::png: {
        std::vector<std::string> warnings;
        const CellFont font = load_cell_font(o.font, warnings);
        // 0 leaves the width to the font. Otherwise it must be the font's own, or 9 for a font of
        // 8. rasterise would take any width, cutting glyphs off or padding them, so the test has
        // to be here.
        if (o.cell_width != 0 && o.cell_width != font.width && !(o.cell_width == 9 && font.width == 8))
            throw ExportError("a font " + std::to_string(font.width) + " pixels wide does not fit cells of " +
                              std::to_string(o.cell_width));
        for (const std::string& w : warnings) std::cerr << "vrmexport: warning: " << w << "\n";
        return encode_png(rasterise(cells, font, RasterOptions{o.cell_width, o.border}));
    }
    case Format::python: return to_python(form_program(o.name, cells, read_form_fields(o.name)));
    case Format::c: return to_c_source(form_program(o.name, cells, read_form_fields(o.name)));
    }
    // Reached only by a value outside the cases above, each of which returns.
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    return host::tool_main(argc, argv, {"vrmexport", kUsage, kHelp}, kOptions, [](const pc::CommandLine& line) {
        const Options o = options_of(line);
        const ScreenCells cells = read_design(o.name);
        const std::string bytes = render(o, cells);
        // A path given names exactly that file; NAME.png and the like are named as NAME was given.
        if (const std::string file = output_file(o); file.empty()) host::write_standard_output(bytes);
        else host::write_whole_file(file, bytes, pc::Naming::exact);
    });
}
