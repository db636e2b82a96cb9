/*
 * Scans the whole table, in whatever order it comes, for the longest sequence that begins the
 * bytes, and falls back to a single byte.
 */
#include "host/key_sequences.h"

namespace host {

FirstKey first_key(std::string_view bytes, std::span<const KeySequence> table, bool complete) {
    FirstKey best;  // one byte, unless a sequence fits
    bool longer_may_come = false;
    for (const KeySequence& k : table) {
        if (k.bytes.empty()) continue;
        if (bytes.starts_with(k.bytes)) {
            if (best.kind != FirstKey::Kind::key || k.bytes.size() > best.length)
                best = FirstKey{FirstKey::Kind::key, k.code, k.bytes.size()};
        } else if (k.bytes.size() > bytes.size() && std::string_view(k.bytes).starts_with(bytes)) {
            longer_may_come = true;
        }
    }
    // Waiting outranks a match already found: if the table holds both ESC and ESC [ A, a lone ESC
    // is reported as a key only once complete is set.
    if (longer_may_come && !complete) return FirstKey{FirstKey::Kind::need_more, 0, 0};
    return best;
}

}  // namespace host
