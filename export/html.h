// The design as one self-contained web page: no scripts, nothing fetched. A <pre> of
// the rows, each run of cells in one Attribute a <span> whose classes give the exact
// VGA colours (f0..f15 foreground, b0..b7 background, k blink as an animation); the
// line height is the cell height, so box lines join. Every character of the design
// and of the title is escaped: a design can never inject markup.
#pragma once

#include <string>
#include <string_view>

#include "export/screen_cells.h"

namespace exporter {

struct HtmlOptions {
    std::string title;
    bool border = false;  // the design's border colour around the screen
};

std::string to_html(const ScreenCells& cells, const HtmlOptions& options);

// Text with &, <, >, " and ' as character references.
std::string html_escape(std::string_view text);

}  // namespace exporter
