/*
 * Takes a file apart from its end backwards: a whole record, or else one cut short, then the
 * comments and the 1Ah before it, then older records left in front. The picture handed back is a
 * view into the caller's bytes, which must outlive it, while the record's texts are copies.
 * encode_sauce goes the other way and makes no COMNT block.
 */
#include "screenfiles/sauce.h"

#include <algorithm>

namespace screenfiles {

namespace {

constexpr std::size_t kCommentLine = 64;
constexpr std::size_t kMaxComments = 255;

std::string text_field(std::string_view record, std::size_t at, std::size_t size) {
    std::string_view f = record.substr(at, size);
    while (!f.empty() && (f.back() == ' ' || f.back() == '\0')) f.remove_suffix(1);
    return std::string(f);
}

// Goes from the highest byte down: 50h 00h gives 0, then 50h, which is 80. Without the unsigned
// cast, a byte of 80h or more could spread its sign over the higher bits.
std::uint32_t little(std::string_view record, std::size_t at, std::size_t size) {
    std::uint32_t v = 0;
    for (std::size_t i = size; i-- > 0;) v = v << 8 | static_cast<unsigned char>(record[at + i]);
    return v;
}

void put_text(std::string& out, std::string_view text, std::size_t size, char pad) {
    out.append(text.substr(0, size));
    // The min keeps the count from wrapping round when the text is longer than its field; nothing
    // is padded then.
    out.append(size - std::min(size, text.size()), pad);
}

void put_little(std::string& out, std::uint32_t v, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) out += static_cast<char>(v >> (8 * i) & 0xFF);
}

// Where the COMNT block before the record begins, if there is one: first where the
// count says, else the nearest line boundary that holds one.
std::optional<std::size_t> comment_block(std::string_view before, std::size_t count) {
    // Two lines make a block of 5 + 2 * 64 = 133 bytes, looked for that far before the end. The
    // size is tested first, since the subtraction would wrap in a shorter file.
    const auto holds = [&](std::size_t lines) -> std::optional<std::size_t> {
        const std::size_t size = 5 + lines * kCommentLine;
        if (size > before.size() || before.substr(before.size() - size, 5) != "COMNT") return std::nullopt;
        return before.size() - size;
    };
    // The stated count goes first because a comment line may itself begin with "COMNT", and the
    // nearest match would then cut the block short.
    if (count > 0)
        if (const auto at = holds(count)) return at;
    for (std::size_t lines = 1; lines <= kMaxComments; ++lines)
        if (const auto at = holds(lines)) return at;
    return std::nullopt;
}

// split_one subtracts the record size without a test of its own, so it may be called only where
// this holds.
bool ends_in_record(std::string_view file) {
    return file.size() >= kSauceBytes && file.substr(file.size() - kSauceBytes, 5) == "SAUCE";
}

// The last record, and the picture before it and its comments.
SauceSplit split_one(std::string_view file) {
    const std::string_view r = file.substr(file.size() - kSauceBytes);
    Sauce s;
    // The fields lie end to end after 7 leading bytes: 7 + 35 = 42, 42 + 20 = 62, and so on to 106
    // + 22 = 128.
    s.title = text_field(r, 7, 35);
    s.author = text_field(r, 42, 20);
    s.group = text_field(r, 62, 20);
    s.date = text_field(r, 82, 8);
    s.file_size = little(r, 90, 4);
    s.data_type = static_cast<std::uint8_t>(r[94]);
    s.file_type = static_cast<std::uint8_t>(r[95]);
    for (std::size_t i = 0; i < 4; ++i) s.tinfo[i] = static_cast<std::uint16_t>(little(r, 96 + 2 * i, 2));
    s.comments = static_cast<std::uint8_t>(r[104]);
    s.flags = static_cast<std::uint8_t>(r[105]);
    s.font = text_field(r, 106, 22);
    std::string_view picture = file.substr(0, file.size() - kSauceBytes);
    if (const auto at = comment_block(picture, s.comments)) picture = picture.substr(0, *at);
    // Comes after the comments are cut off, since the 1Ah stands before their block. One is
    // removed; an earlier one stays in the picture.
    if (!picture.empty() && picture.back() == '\x1a') picture.remove_suffix(1);
    return {picture, s};
}

// A record cut short at the end, and the picture before it and its comments; else the
// whole file.
SauceSplit split_cut(std::string_view file) {
    // In a file of 1000 bytes the search starts at 873; in one shorter than 127 bytes, at 0.
    const std::size_t from = file.size() - std::min(file.size(), kSauceBytes - 1);
    const std::size_t in_tail = file.substr(from).rfind("SAUCE00");
    if (in_tail == std::string_view::npos) return {file, std::nullopt};
    const std::size_t at = from + in_tail;
    std::string_view picture = file.substr(0, at);
    // Count 0 makes comment_block search every length, as the record's own count may be among the
    // lost bytes.
    const auto comments = comment_block(picture, 0);
    const bool after_end = comments || (!picture.empty() && picture.back() == '\x1a');
    // A picture may show the word "SAUCE00" near its end; without one of these signs it is taken
    // as such and kept whole.
    if (!after_end && file.substr(at).find('\0') == std::string_view::npos) return {file, std::nullopt};
    if (comments) picture = picture.substr(0, *comments);
    if (!picture.empty() && picture.back() == '\x1a') picture.remove_suffix(1);
    return {picture, std::nullopt, file.size() - at};
}

}  // namespace

int Sauce::width() const {
    const bool text = data_type == kSauceCharacter && file_type <= 2;  // ASCII, ANSI, ANSiMation
    return text ? tinfo[0] : 0;
}

bool Sauce::ice() const { return (data_type == kSauceCharacter || data_type == 5) && (flags & kSauceIce) != 0; }

SauceSplit split_sauce(std::string_view file) {
    // The newest record's values are the ones kept; the loop below takes just the picture from
    // older ones, at least 128 bytes shorter each round.
    SauceSplit split = ends_in_record(file) ? split_one(file) : split_cut(file);
    // A record saved again before a new one, as some editors do: the picture ends before it.
    while (ends_in_record(split.picture)) split.picture = split_one(split.picture).picture;
    return split;
}

// Fields follow the offsets that split_one reads, and each fills its exact size, so one changed
// width would shift everything after it. The result is 1 + 128 = 129 bytes.
std::string encode_sauce(const Sauce& s) {
    std::string out = "\x1a";
    out += "SAUCE00";
    put_text(out, s.title, 35, ' ');
    put_text(out, s.author, 20, ' ');
    put_text(out, s.group, 20, ' ');
    put_text(out, s.date, 8, ' ');
    put_little(out, s.file_size, 4);
    out += static_cast<char>(s.data_type);
    out += static_cast<char>(s.file_type);
    for (const std::uint16_t t : s.tinfo) put_little(out, t, 2);
    out += static_cast<char>(s.comments);
    out += static_cast<char>(s.flags);
    put_text(out, s.font, 22, '\0');
    return out;
}

}  // namespace screenfiles
