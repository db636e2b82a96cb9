/*
 * Turns pasted bytes into lines of cells and tab stops while watching for the end marker. take()
 * holds back bytes that match the marker so far and hands the rest to text_, which reports to
 * cell(), join() and control() on this object; these build paste_ through put() and line_end().
 * finish() flushes what is still held and leaves the decoder fresh for the next paste.
 */
#include "host/paste_decoder.h"

#include <string_view>

#include "host/mouse_report.h"

namespace host {

bool paste_wanted(const char* term_env, std::string_view be) {
    const std::string_view term = term_env != nullptr ? term_env : "";
    if (term == "linux" || term.starts_with("linux-")) return false;
    return !be.empty() || xterm_like(term);
}

namespace {

constexpr std::uint8_t kEsc = 0x1B;

}  // namespace

bool PasteDecoder::take(std::uint8_t b) {
    if (b == static_cast<std::uint8_t>(kPasteEnd[marker_])) {
        if (++marker_ == kPasteEnd.size()) {
            marker_ = 0;
            return true;
        }
        return false;
    }
    // Not the marker after all: what looked like its start is text (its ESC a control
    // character), and this byte may begin the marker again.
    for (std::size_t i = 0; i < marker_; ++i) text_.take(static_cast<std::uint8_t>(kPasteEnd[i]), *this);
    marker_ = 0;
    // Checking for ESC is enough, since the marker has it only at its start: after ESC [ 2,
    // another ESC sends those three bytes on as text and leaves marker_ at 1.
    if (b == kEsc) {
        marker_ = 1;
        return false;
    }
    text_.take(b, *this);
    return false;
}

pc::Paste PasteDecoder::finish() {
    for (std::size_t i = 0; i < marker_; ++i) text_.take(static_cast<std::uint8_t>(kPasteEnd[i]), *this);
    marker_ = 0;
    text_.cut(*this);
    // Removes the surplus line that line_end() opens past the limit.
    if (paste_.lines.size() > pc::kPasteLines) paste_.lines.resize(pc::kPasteLines);
    pc::Paste p = std::move(paste_);
    *this = PasteDecoder{};
    return p;
}

void PasteDecoder::cell(std::uint8_t b) {
    after_cr_ = false;
    put(pc::PasteItem{b, false});
}

void PasteDecoder::join(std::uint8_t b) {
    // Without this test, a join meant for a dropped cell would overwrite the last one kept.
    if (last_kept_) paste_.lines.back().back().ch = b;
}

void PasteDecoder::control(char32_t cp) {
    const bool cr = after_cr_;
    after_cr_ = false;
    if (cp == U'\r') {
        line_end();
        after_cr_ = true;
    } else if (cp == U'\n') {
        // The LF of a CR LF pair ends no second line; anything between the two clears after_cr_,
        // and then both count.
        if (!cr) line_end();
    } else if (cp == U'\t') {
        put(pc::PasteItem{0, true});
    }
}

void PasteDecoder::put(pc::PasteItem item) {
    if (paste_.lines.empty()) paste_.lines.emplace_back();
    pc::PasteLine& line = paste_.lines.back();
    last_kept_ = line.size() < pc::kPasteLineItems && paste_.lines.size() <= pc::kPasteLines;
    if (last_kept_) line.push_back(item);
}

void PasteDecoder::line_end() {
    last_kept_ = false;
    if (paste_.lines.empty()) paste_.lines.emplace_back();
    // One line past the last kept, which stays empty: what follows is dropped.
    if (paste_.lines.size() <= pc::kPasteLines) paste_.lines.emplace_back();
}

}  // namespace host
