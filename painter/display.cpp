#include "painter/display.h"

#include <string>

#include "screen/screen_ops.h"

namespace painter {

using screen::at;

void update_cell(EditorState& st, screen::Canvas& canvas, int row, int col, std::uint8_t ch, std::uint8_t attr) {
    canvas.chars[at(row, col)] = ch;
    canvas.attrs[at(row, col)] = attr;
    screen::screen_put_cell(static_cast<std::int16_t>(row), static_cast<std::int16_t>(col), ch, attr);
    st.dimmed[at(row, col)] = false;
}

void capture_design(EditorState& st, screen::Canvas& canvas) {
    const screen::Plane kept_attrs = canvas.attrs;
    const screen::Plane kept_chars = canvas.chars;
    screen::capture_screen(canvas.chars, canvas.attrs);
    for (int r = 1; r <= pc::kRows; ++r) {
        for (int c = 1; c <= pc::kCols; ++c) {
            const int i = at(r, c);
            if (!st.dimmed[i]) continue;
            if (canvas.chars[i] == kept_chars[i] && canvas.attrs[i] == screen::kDimAttribute)
                canvas.attrs[i] = kept_attrs[i];
            else
                st.dimmed[i] = false;  // something else was drawn there since
        }
    }
}

void undim(EditorState& st, const screen::Canvas& canvas) {
    for (int r = 1; r <= pc::kRows; ++r)
        for (int c = 1; c <= pc::kCols; ++c) {
            const int i = at(r, c);
            if (!st.dimmed[i]) continue;
            screen::screen_put_cell(static_cast<std::int16_t>(r), static_cast<std::int16_t>(c), canvas.chars[i],
                                    canvas.attrs[i]);
            st.dimmed[i] = false;
        }
}

void redraw_design(EditorState& st, const screen::Canvas& canvas) {
    screen::redraw_canvas(canvas.chars, canvas.attrs);
    st.dimmed.fill(false);
}

int dim_outside_region(EditorState& st, int first_row, int last_row, int first_col, int last_col,
                       const screen::Plane& chars) {
    for (int r = 1; r <= screen::kDesignRows; ++r) {
        for (int c = 1; c <= pc::kCols; ++c) {
            if (r >= first_row && r <= last_row && c >= first_col && c <= last_col) continue;
            screen::screen_put_cell(static_cast<std::int16_t>(r), static_cast<std::int16_t>(c), chars[at(r, c)],
                                    screen::kDimAttribute);
            st.dimmed[at(r, c)] = true;
        }
    }
    return 0;
}

std::string_view graph_text(std::int16_t graph_mode) {
    static constexpr std::string_view kTexts[] = {"SINGLE ", "DOUBLE ", "BOLD   ", "SOLID  ", "SHADEL ",
                                                  "SHADEM ", "SHADEH ", "ARROWS ", "POINTER"};
    if (graph_mode >= graph::kSingle && graph_mode <= graph::kPointer) return kTexts[graph_mode];
    return "OFF    ";
}

std::string_view colour_text(std::uint8_t colour_on) { return colour_on ? "ON " : "OFF"; }

int show_status_line(std::string_view design_name, std::string_view graph_text, std::string_view colour_text,
                     std::uint8_t attribute, int first_col, int last_col, int first_row, int last_row) {
    std::string text = " ESC for MENU, FILE:";
    text += design_name;
    text += " GRAPH:";
    text += graph_text;
    text += " COLOR:";
    text += colour_text;
    text += " COL " + std::to_string(first_col) + "-" + std::to_string(last_col);
    text += " ROW " + std::to_string(first_row) + "-" + std::to_string(last_row);
    const auto p = text.find("COLOR:ON");
    int col = 1;
    for (std::size_t i = 1; i < text.size() && i <= pc::kCols; ++i, ++col) {
        const bool on_cell = p != std::string::npos && i >= p + 6 && i <= p + 8;
        screen::screen_put_cell(screen::kStatusRow, static_cast<std::int16_t>(i), static_cast<std::uint8_t>(text[i]),
                                on_cell ? attribute : screen::kMessageAttribute);
    }
    for (; col <= pc::kCols; ++col)
        screen::screen_put_cell(screen::kStatusRow, static_cast<std::int16_t>(col), ' ', screen::kMessageAttribute);
    return 0;
}

int show_status_line(const EditorState& st, std::string_view design_name) {
    return show_status_line(design_name, graph_text(st.graph_mode), colour_text(st.colour_on), st.attribute,
                            st.region.first_col, st.region.last_col, st.region.first_row, st.region.last_row);
}

}  // namespace painter
