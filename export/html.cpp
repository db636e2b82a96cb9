/*
 * Writes the screen as HTML text with its style sheet inside. to_html cuts each row into runs of
 * one Attribute, and span_open names the classes for a run, which style has defined for the whole
 * page. The two must agree on the class names f, b and k.
 */
#include "export/html.h"

#include <cstdio>

#include "host/colour_depth.h"
#include "host/glyphs.h"

namespace exporter {

namespace {

std::string css_colour(host::Rgb c) {
    // The "#", six hex digits and the closing zero fill the eight bytes exactly.
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", c.r, c.g, c.b);
    return buf;
}

// DejaVu Sans Mono first: it has every box-drawing glyph and draws them to the edges
// of its line, which the line height below is matched to.
constexpr const char* kFonts =
    "\"DejaVu Sans Mono\", \"Noto Sans Mono\", \"Liberation Mono\", Consolas, \"Courier New\", monospace";

std::string style(const ScreenCells& cells, bool border) {
    std::string s;
    s += "body { margin: 0; padding: 16px; background: #000000; }\n";
    s += "pre.screen { display: inline-block; margin: 0; padding: ";
    s += border ? "16px" : "0";
    s += "; font-family: ";
    s += kFonts;
    s += "; font-size: 16px; line-height: 1.125; color: #aaaaaa; background: ";
    // The mask keeps the index within the 16 colours of the palette.
    s += border ? css_colour(host::kVgaPalette[cells.border & 0x0F]) : "#000000";
    s += "; font-variant-ligatures: none; }\n";
    for (int i = 0; i < 16; ++i) s += ".f" + std::to_string(i) + " { color: " + css_colour(host::kVgaPalette[i]) + "; }\n";
    // Only three bits of an Attribute hold the background, the top bit being blink, so eight
    // classes are enough.
    for (int i = 0; i < 8; ++i)
        s += ".b" + std::to_string(i) + " { background: " + css_colour(host::kVgaPalette[i]) + "; }\n";
    // The PC blinks the glyph, never the background.
    s += ".k { animation: blink 1s step-end infinite; }\n";
    // With step-end the glyph keeps its colour for the first half of each second and is
    // transparent for the second half, with no fading between.
    s += "@keyframes blink { 50% { color: transparent; } }\n";
    s += "@media (prefers-reduced-motion: reduce) { .k { animation: none; } }\n";
    return s;
}

std::string span_open(std::uint8_t attr) {
    // Attribute 9Eh gives f14 from its low four bits, b1 from the next three, and k because the
    // top bit is set.
    std::string s = "<span class=\"f" + std::to_string(attr & 0x0F) + " b" + std::to_string((attr >> 4) & 0x07);
    if (attr & 0x80) s += " k";
    return s + "\">";
}

}  // namespace

std::string html_escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        switch (ch) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += ch; break;
        }
    }
    return out;
}

std::string to_html(const ScreenCells& cells, const HtmlOptions& options) {
    std::string out;
    out += "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n";
    out += "<meta name=\"generator\" content=\"vrmexport\">\n";
    out += "<title>" + html_escape(options.title) + "</title>\n";
    out += "<style>\n" + style(cells, options.border) + "</style>\n</head>\n<body>\n<pre class=\"screen\">";
    for (int r = 1; r <= cells.rows; ++r) {
        // Inside <pre> the line break itself separates the rows, so none is written before the
        // first or after the last.
        if (r > 1) out += '\n';
        int c = 1;
        while (c <= kCols) {
            const std::uint8_t attr = cells.at(r, c).attr;
            out += span_open(attr);
            // The run's Attribute was read at this same column, so at least one cell is taken and
            // the outer loop moves on. A run ends with its row, even if the next row goes on in
            // the same Attribute.
            for (; c <= kCols && cells.at(r, c).attr == attr; ++c) out += html_escape(host::glyph_utf8(cells.at(r, c).ch));
            out += "</span>";
        }
    }
    out += "</pre>\n</body>\n</html>\n";
    return out;
}

}  // namespace exporter
