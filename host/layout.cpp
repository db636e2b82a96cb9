/*
 * Centres the PC screen by halving the spare rows and columns, and words the notice for a terminal
 * without room.
 */
#include "host/layout.h"

namespace host {

Layout screen_layout(int term_rows, int term_cols) {
    Layout l;
    if (term_rows < pc::kRows || term_cols < pc::kCols) return l;
    l.fits = true;
    // An odd spare row goes below: 30 rows leave 5, so 2 above and 3 beneath.
    l.top = (term_rows - pc::kRows) / 2;
    l.left = (term_cols - pc::kCols) / 2;
    l.border = term_rows > pc::kRows || term_cols > pc::kCols;
    return l;
}

std::string small_terminal_notice(int term_rows, int term_cols) {
    std::string s = "Terminal is " + std::to_string(term_cols) + "x" + std::to_string(term_rows) +
                    ": make it at least " + std::to_string(pc::kCols) + "x" + std::to_string(pc::kRows);
    // A negative width would turn into a huge size and leave the notice uncut.
    if (term_cols < 0) term_cols = 0;
    if (s.size() > static_cast<std::size_t>(term_cols)) s.resize(static_cast<std::size_t>(term_cols));
    return s;
}

}  // namespace host
