/*
 * Keeps field properties attached to the runs of "@" they belong to while the design is edited.
 * Properties are stored apart from the Canvas, by row, column and length, so after an edit
 * follow_fields compares the old entries with the runs now there and gives each run to one entry
 * at most. Entries whose run has vanished wait in the gone list and return if the same run comes
 * back. The other functions look up the field at a position, collect those of a block, and make
 * the short texts for row 25.
 */
#include "painter/fields.h"

#include <algorithm>
#include <array>

#include "pc/charset.h"
#include "screenfiles/field_check.h"
#include "screenfiles/field_runs.h"

namespace painter {

namespace {

using screenfiles::FieldEntry;
using screenfiles::FieldProps;
using screenfiles::FieldRun;

bool same_place(const FieldEntry& e, const FieldRun& r) {
    return e.row == r.row && e.column == r.column && e.length == r.length;
}

// The whole run must lie in the block: one at column 5 with length 3 ends at column 7, so a block
// whose right edge is 6 does not hold it.
bool inside(const FieldCarry& c, const FieldEntry& e) {
    return e.row >= c.top && e.row <= c.bottom && e.column >= c.left && e.column + e.length - 1 <= c.right;
}

// Where a carried field's run begins after the edit.
FieldEntry carried(const FieldCarry& c, FieldEntry e) {
    switch (c.how) {
    case FieldCarry::How::shift:
        e.row += c.rows;
        e.column += c.cols;
        break;
    // Mirroring makes the old last cell the new first one. In a block from column 10 to 20, a run
    // on 12 to 14 begins at 10 + 20 - 14 = 16 and covers 16 to 18.
    case FieldCarry::How::mirror_columns: e.column = c.left + c.right - (e.column + e.length - 1); break;
    case FieldCarry::How::mirror_rows: e.row = c.top + c.bottom - e.row; break;
    }
    return e;
}

// The runs after the edit, each taken by one field's properties at most.
class Runs {
public:
    // Members are initialised in the order they are declared, so runs_ must stay before taken_,
    // whose size is read from it.
    explicit Runs(std::vector<FieldRun> runs) : runs_(std::move(runs)), taken_(runs_.size(), false) {}

    // The run of that place and length; else the one of the row that shares the most
    // cells with it (the first of equals), which a run made longer or shorter is.
    std::optional<FieldRun> take(const FieldEntry& e, bool exact_only = false) {
        std::optional<std::size_t> best;
        int best_shared = 0;
        for (std::size_t i = 0; i < runs_.size(); ++i) {
            const FieldRun& r = runs_[i];
            if (taken_[i] || r.row != e.row) continue;
            // An exact match wins over any overlap found earlier and ends the search.
            if (same_place(e, r)) {
                best = i;
                break;
            }
            if (exact_only) continue;
            // The cells in common: a run on 10 to 14 and an entry on 12 to 17 give 15 - 12 = 3.
            // Runs that only touch or lie apart give 0 or less and are never chosen.
            const int shared = std::min(r.column + r.length, e.column + e.length) - std::max(r.column, e.column);
            if (shared > best_shared) {
                best = i;
                best_shared = shared;
            }
        }
        if (!best) return std::nullopt;
        taken_[*best] = true;
        return runs_[*best];
    }

private:
    std::vector<FieldRun> runs_;
    std::vector<bool> taken_;
};

struct Placed {
    FieldEntry entry;
    bool copy = false;     // named after the others: a taken name makes it a copy's
    bool arrived = false;  // pasted: its original, gone, moved with it
};

// The place and length come from the run and not from the old entry, so a field that grew or
// shrank is stored as it now stands.
FieldEntry on_run(const FieldRun& r, const FieldProps& props) { return {r.row, r.column, r.length, props}; }

bool name_taken(const std::vector<Placed>& placed, std::string_view name) {
    return std::any_of(placed.begin(), placed.end(), [&](const Placed& p) {
        return screenfiles::same_field_name(p.entry.props.name, name);
    });
}

}  // namespace

// The order of the passes decides who gets a run, as a run once taken is closed to the later ones:
// pasted fields, then carried ones, then those left in place, and last those gone earlier.
void follow_fields(screenfiles::DesignFields& fields, const screen::Canvas& canvas, const FieldMoves& moves) {
    std::vector<FieldEntry>& entries = fields.file.entries;
    if (entries.empty() && fields.gone.empty() && moves.arrived.empty()) return;
    Runs runs(screenfiles::field_runs(canvas));
    std::vector<Placed> placed;
    std::vector<FieldEntry> lost;
    // The pasted first: what lands on a field takes its place.
    for (const FieldEntry& e : moves.arrived)
        if (const auto r = runs.take(e)) placed.push_back({on_run(*r, e.props), true, true});
    // Then the carried, then those left where they were.
    std::vector<bool> moved(entries.size(), false);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // The first carry that holds the whole run counts. A field only partly inside a moved
        // block is treated as one that stayed.
        const auto carry = std::find_if(moves.carries.begin(), moves.carries.end(),
                                        [&](const FieldCarry& c) { return inside(c, entries[i]); });
        if (carry == moves.carries.end()) continue;
        const FieldEntry to = carried(*carry, entries[i]);
        const auto r = runs.take(to);
        // The original of a copied field is not marked as moved, so the next pass still places it.
        // A copy that finds no run is dropped without entering the lost list.
        if (carry->copy) {
            if (r) placed.push_back({on_run(*r, to.props), true, false});
            continue;
        }
        // Marked even when no run is found, so that a field moved away does not claim whatever now
        // stands in its old place.
        moved[i] = true;
        if (r) placed.push_back({on_run(*r, to.props), false, false});
        else lost.push_back(entries[i]);
    }
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (moved[i]) continue;
        if (const auto r = runs.take(entries[i])) placed.push_back({on_run(*r, entries[i].props), false, false});
        else lost.push_back(entries[i]);
    }
    // A run back in the place and length of one gone.
    for (auto g = fields.gone.begin(); g != fields.gone.end();) {
        // Only the exact place and length bring properties back; a mere overlap could give an old
        // field's properties to a new one. It counts as a copy because its name may have been
        // taken meanwhile.
        if (const auto r = runs.take(*g, true)) {
            placed.push_back({on_run(*r, g->props), true, false});
            g = fields.gone.erase(g);
        } else {
            ++g;
        }
    }

    // The names: those that stayed keep theirs; a copy whose name another field has takes a new one.
    std::vector<Placed> named;
    // Fields that stayed are entered first, so a copy gives way to their names wherever it stands
    // on the screen.
    for (const Placed& p : placed)
        if (!p.copy) named.push_back(p);
    // The newly lost join only now, after the search through the gone, so none of them can come
    // back in the same call.
    std::vector<FieldEntry> now_gone = std::move(fields.gone);
    now_gone.insert(now_gone.end(), lost.begin(), lost.end());
    for (Placed p : placed) {
        if (!p.copy) continue;
        const std::string& name = p.entry.props.name;
        if (!name.empty() && name_taken(named, name)) {
            // named grows with each copy, so two copies of QTY become QTY1 and QTY2. copy_name
            // returns a finished new string before the name it reads is overwritten.
            p.entry.props.name = copy_name(name, [&](std::string_view n) { return name_taken(named, n); });
        } else if (p.arrived) {
            // Cut and pasted: the properties moved with their field.
            const auto original = std::find_if(now_gone.begin(), now_gone.end(),
                                               [&](const FieldEntry& g) { return g.props == p.entry.props; });
            // One entry with equal properties leaves the gone list; otherwise a run drawn later in
            // the old place would bring the same properties back a second time.
            if (original != now_gone.end()) now_gone.erase(original);
        }
        named.push_back(p);
    }

    entries.clear();
    for (const Placed& p : named) entries.push_back(p.entry);
    // The passes append in their own order, so the entries are sorted back into screen order here.
    std::sort(entries.begin(), entries.end(), [](const FieldEntry& a, const FieldEntry& b) {
        return screenfiles::field_order(a.row, a.column, b.row, b.column);
    });
    fields.gone = std::move(now_gone);
}

std::string copy_name(std::string_view name, const std::function<bool(std::string_view)>& taken) {
    // Trailing digits are dropped so that copies count on instead of growing: QTY9 gives QTY1, not
    // QTY91. The first character always stays.
    std::string_view stem = name;
    while (stem.size() > 1 && stem.back() >= '0' && stem.back() <= '9') stem.remove_suffix(1);
    for (int n = 1;; ++n) {
        const std::string number = std::to_string(n);
        // The stem is shortened to make room for the number, so the new name never exceeds
        // kFieldNameMax.
        const std::size_t room = screenfiles::kFieldNameMax - number.size();
        std::string candidate = std::string(stem.substr(0, room)) + number;
        if (!taken(candidate)) return candidate;
    }
}

std::optional<FieldRun> field_at(const screen::Canvas& canvas, int row, int col) {
    const auto marked = [&](int c) { return canvas.chars[screen::at(row, c)] == screenfiles::kFieldMarker; };
    // The row is tested before marked reads the Canvas, as a row outside the design must not be
    // used as an index. The column is not tested: the caller must pass one from 1 to pc::kCols.
    if (row < 1 || row > screen::kDesignRows || !marked(col)) return std::nullopt;
    int first = col, last = col;
    while (first > 1 && marked(first - 1)) --first;
    while (last < pc::kCols && marked(last + 1)) ++last;
    // With "@" on columns 5 to 7 and the cursor on 6, the run is column 5, length 3. Its attribute
    // is that of the first cell.
    return FieldRun{row, first, last - first + 1, canvas.attrs[screen::at(row, first)]};
}

// The pointer leads into the entries, so it is valid only until they are next changed; null means
// that the field has no properties.
const FieldProps* props_of(const screenfiles::DesignFields& fields, const FieldRun& run) {
    for (const FieldEntry& e : fields.file.entries)
        if (same_place(e, run)) return &e.props;
    return nullptr;
}

std::vector<FieldEntry> fields_within(const screenfiles::DesignFields& fields, int top, int bottom, int left,
                                      int right) {
    // Serves only as a rectangle for inside; nothing is shifted. The places returned count from 0
    // at the block's corner: row 6, column 13 in a block at row 4, column 10 becomes 2 and 3.
    const FieldCarry block{FieldCarry::How::shift, top, bottom, left, right};
    std::vector<FieldEntry> within;
    for (const FieldEntry& e : fields.file.entries)
        if (inside(block, e)) within.push_back({e.row - top, e.column - left, e.length, e.props});
    return within;
}

FieldLabel field_label(const screenfiles::DesignFields& fields, const screen::Canvas& canvas, int row, int col) {
    const auto run = field_at(canvas, row, col);
    if (!run) return {};
    const FieldProps* props = props_of(fields, *run);
    // A field without an entry is labelled as a nameless text field.
    if (props == nullptr) return {true, {}, screenfiles::FieldKind::text};
    return {true, props->name, props->kind};
}

std::string label_text(const FieldLabel& label, std::size_t room) {
    if (!label.on_field) return {};
    // Indexed by the value of FieldKind, so the order and number of these must match the enum.
    static constexpr std::array<std::string_view, 5> kShort = {"txt", "num", "dat", "y/n", "cho"};
    const std::string kind(screenfiles::kind_name(label.kind));
    if (label.name.empty()) return kind.substr(0, room);
    // The longest form that fits is used: "TOTAL num" needs 9 cells, and with less room the name
    // stands alone, cut if need be.
    for (const std::string& text : {label.name + " " + kind,
                                    label.name + " " + std::string(kShort[static_cast<std::size_t>(label.kind)])})
        if (text.size() <= room) return text;
    return label.name.substr(0, room);
}

std::string utf8_text(std::string_view cp437) {
    std::string out;
    // The cast keeps codes from 80h up positive where char is signed.
    for (char c : cp437) out += pc::utf8_encode(pc::cp437_to_unicode(static_cast<std::uint8_t>(c)));
    return out;
}

std::string first_and_more(std::span<const std::string> problems) {
    if (problems.empty()) return {};
    const std::string more =
        problems.size() > 1 ? " (AND " + std::to_string(problems.size() - 1) + " MORE)" : std::string();
    // Converted before measuring, so that one character is one cell. With three problems the
    // ending " (AND 2 MORE)" takes 13 cells, and only the first text is cut to make room for it.
    std::string first = screenfiles::cp437_glyphs(problems.front());
    if (first.size() + more.size() > static_cast<std::size_t>(pc::kCols))
        first.resize(static_cast<std::size_t>(pc::kCols) - more.size());
    return first + more;
}

}  // namespace painter
