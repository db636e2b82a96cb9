#include "host/paste_decoder.h"

#include <optional>
#include <string_view>

#include "host/mouse_report.h"
#include "pc/charset.h"

namespace host {

bool paste_wanted(const char* term_env, std::string_view be) {
    const std::string_view term = term_env != nullptr ? term_env : "";
    if (term == "linux" || term.starts_with("linux-")) return false;
    return !be.empty() || xterm_like(term);
}

namespace {

constexpr std::uint8_t kEsc = 0x1B;

bool control(char32_t cp) { return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F); }

// The length of the UTF-8 sequence a byte starts; 0 for a byte that starts none.
std::size_t sequence_length(std::uint8_t b) {
    if (b < 0x80) return 1;
    if (b >= 0xC2 && b <= 0xDF) return 2;
    if (b >= 0xE0 && b <= 0xEF) return 3;
    if (b >= 0xF0 && b <= 0xF4) return 4;
    return 0;
}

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
    for (std::size_t i = 0; i < marker_; ++i) text_byte(static_cast<std::uint8_t>(kPasteEnd[i]));
    marker_ = 0;
    if (b == kEsc) {
        marker_ = 1;
        return false;
    }
    text_byte(b);
    return false;
}

pc::Paste PasteDecoder::finish() {
    for (std::size_t i = 0; i < marker_; ++i) text_byte(static_cast<std::uint8_t>(kPasteEnd[i]));
    marker_ = 0;
    if (have_ > 0) invalid();
    if (paste_.lines.size() > pc::kPasteLines) paste_.lines.resize(pc::kPasteLines);
    pc::Paste p = std::move(paste_);
    *this = PasteDecoder{};
    return p;
}

void PasteDecoder::text_byte(std::uint8_t b) {
    if (have_ > 0) {
        if ((b & 0xC0) == 0x80) {
            sequence_[have_++] = b;
            if (have_ < need_) return;
            std::string_view s(reinterpret_cast<const char*>(sequence_), have_);
            have_ = 0;
            // Overlong forms, surrogates and code points past U+10FFFF.
            if (const std::optional<char32_t> cp = pc::utf8_decode_front(s); cp && s.empty()) character(*cp);
            else invalid();
            return;
        }
        invalid();  // cut short by a byte that continues nothing
    }
    const std::size_t n = sequence_length(b);
    if (n == 0) {
        invalid();
    } else if (n == 1) {
        character(b);
    } else {
        sequence_[0] = b;
        have_ = 1;
        need_ = n;
    }
}

void PasteDecoder::invalid() {
    have_ = 0;
    character(U'?');
}

void PasteDecoder::character(char32_t cp) {
    if (pc::is_combining_mark(cp) && mark_may_follow_) {
        pc::PasteItem& letter = paste_.lines.back().back();
        letter.ch = pc::with_combining_mark(letter.ch, cp);
        return;
    }
    mark_may_follow_ = false;
    const bool cr = after_cr_;
    after_cr_ = false;
    if (cp == U'\r') {
        line_end();
        after_cr_ = true;
    } else if (cp == U'\n') {
        if (!cr) line_end();
    } else if (cp == U'\t') {
        put(pc::PasteItem{0, true});
    } else if (!control(cp) && !pc::takes_no_cell(cp)) {
        put(pc::PasteItem{pc::unicode_to_cp437_nearest(cp), false});
    }
}

void PasteDecoder::put(pc::PasteItem item) {
    if (paste_.lines.empty()) paste_.lines.emplace_back();
    pc::PasteLine& line = paste_.lines.back();
    if (line.size() < pc::kPasteLineItems && paste_.lines.size() <= pc::kPasteLines) {
        line.push_back(item);
        mark_may_follow_ = !item.tab;
    }
}

void PasteDecoder::line_end() {
    if (paste_.lines.empty()) paste_.lines.emplace_back();
    // One line past the last kept, which stays empty: what follows is dropped.
    if (paste_.lines.size() <= pc::kPasteLines) paste_.lines.emplace_back();
}

}  // namespace host
