/*
 * Turns JSON text into checked field entries matched to a design, and writes such entries back.
 * Reading passes from the file's bytes through size and depth checks to the parser, then takes
 * each entry in turn: its place, the matching run, its properties, its name. A failure before the
 * entries ends the read with one problem and no entries; a bad entry is reported and skipped, so
 * the others still load. The writer neither checks nor sorts what it is given.
 */
#include "screenfiles/fields_file.h"

#include <algorithm>
#include <limits>

#include <nlohmann/json.hpp>

#include "pc/dosfile.h"

namespace screenfiles {

namespace {

using Json = nlohmann::ordered_json;

// Deeper than any entry needs; the writer's dump of a kept value recurses, so a file of
// a million brackets must not reach it.
constexpr int kDepthMax = 32;

// Counts open brackets without parsing, so it can run on text of any shape: 32 levels pass, the
// 33rd is refused. Brackets inside strings do not count, and an escaped quote does not end a
// string. Unbalanced brackets are left to the parser.
bool too_deep(std::string_view text) {
    int depth = 0;
    bool in_string = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (in_string) {
            if (c == '\\') ++i;
            else if (c == '"') in_string = false;
        } else if (c == '"') {
            in_string = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kDepthMax) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

int line_of(std::string_view text, std::size_t byte) {
    byte = std::min(byte, text.size());
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(byte), '\n'));
}

// Stays on one line, as an entry must. Invalid UTF-8 is written as U+FFFD; with the library's
// default handler it would throw.
std::string dump(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

std::string member(const std::string& key, const std::string& json) { return dump(Json(key)) + ": " + json; }

// The parser holds non-negative integers as unsigned, so they are tested before any signed
// reading: 18446744073709551615 read as signed would become -1 and pass. A number written 1.0 is
// not an integer and gives none.
std::optional<int> small_int(const Json& value) {
    if (!value.is_number_integer()) return std::nullopt;
    if (value.is_number_unsigned()) {
        const auto u = value.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
        return static_cast<int>(u);
    }
    const auto i = value.get<std::int64_t>();
    if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(i);
}

// Which field an entry is for; no properties yet.
std::optional<FieldEntry> place_of(const Json& entry) {
    const auto get = [&](const char* key) { return entry.contains(key) ? small_int(entry[key]) : std::nullopt; };
    const auto row = get("row"), col = get("column"), len = get("length");
    if (!row || !col || !len) return std::nullopt;
    return FieldEntry{*row, *col, *len, {}};
}

// The properties of one entry, its problems added to problems.
FieldProps entry_props(const Json& entry, std::vector<std::string>& problems) {
    FieldProps p;
    // These helpers leave the default in place when a value has the wrong type and note a problem,
    // so the walk goes on and one reading reports all such errors. The caller must drop the result
    // when problems were added.
    const auto text = [&](const Json& v, std::string_view key, std::string& out) {
        if (v.is_string()) out = v.get<std::string>();
        else problems.push_back(std::string(key) + " MUST BE A TEXT");
    };
    const auto flag = [&](const Json& v, std::string_view key, bool& out) {
        if (v.is_boolean()) out = v.get<bool>();
        else problems.push_back(std::string(key) + " MUST BE true OR false");
    };
    const auto number = [&](const Json& v, std::string_view key, std::optional<double>& out) {
        if (v.is_number()) out = v.get<double>();
        else problems.push_back(std::string(key) + " MUST BE A NUMBER");
    };
    for (const auto& [key, v] : entry.items()) {
        // Read by place_of already; without this they would be kept as unknown keys and written
        // twice.
        if (key == "row" || key == "column" || key == "length") continue;
        if (key == "name") text(v, key, p.name);
        else if (key == "kind") {
            std::string kind;
            text(v, key, kind);
            if (!v.is_string()) continue;
            if (const auto k = kind_named(kind)) p.kind = *k;
            else problems.push_back("UNKNOWN KIND \"" + kind + "\" (text, number, date, yesno, choice)");
        } else if (key == "decimals") {
            if (const auto d = small_int(v)) p.decimals = *d;
            else problems.push_back("decimals MUST BE A WHOLE NUMBER");
        } else if (key == "min") number(v, key, p.min);
        else if (key == "max") number(v, key, p.max);
        else if (key == "picture") text(v, key, p.picture);
        else if (key == "choices") {
            if (!v.is_array()) {
                problems.push_back("choices MUST BE A LIST OF TEXTS");
                continue;
            }
            for (const Json& c : v) {
                if (c.is_string()) p.choices.push_back(c.get<std::string>());
                else problems.push_back("choices MUST BE A LIST OF TEXTS");
            }
        } else if (key == "required") flag(v, key, p.required);
        else if (key == "hidden") flag(v, key, p.hidden);
        else if (key == "help") text(v, key, p.help);
        else p.unknown.push_back({key, dump(v)});
    }
    return p;
}

// The beginning of each entry's problem. Entries count from 1, and a place that is missing or not
// a whole number shows as "?": "SAMPLE.fields ENTRY 3 (ROW 6 COL ? LEN 6): ".
std::string where(std::string_view label, std::size_t index, const Json& entry) {
    std::string w = std::string(label) + " ENTRY " + std::to_string(index + 1);
    const auto num = [&](const char* key) -> std::string {
        if (!entry.is_object() || !entry.contains(key)) return "?";
        const auto n = small_int(entry[key]);
        return n ? std::to_string(*n) : "?";
    };
    if (entry.is_object())
        w += " (ROW " + num("row") + " COL " + num("column") + " LEN " + num("length") + ")";
    return w + ": ";
}

}  // namespace

std::string fields_file_name(std::string_view design_name) { return std::string(design_name) + ".fields"; }

FieldsRead parse_fields(std::string_view text, std::string_view label, std::span<const FieldRun> design) {
    FieldsRead read;
    read.present = true;
    const std::string name(label);
    if (text.size() > kFieldsFileMax) {
        read.problems.push_back(name + ": LARGER THAN 1 MB, NOT READ");
        return read;
    }
    if (too_deep(text)) {
        read.problems.push_back(name + ": NESTED DEEPER THAN " + std::to_string(kDepthMax) + ", NOT READ");
        return read;
    }
    Json doc;
    try {
        doc = Json::parse(text);
    } catch (const Json::parse_error& e) {
        // The parser counts bytes from 1, line_of from 0; a byte of 0 must not be lowered, as it
        // would wrap.
        read.problems.push_back(name + " LINE " + std::to_string(line_of(text, e.byte == 0 ? 0 : e.byte - 1)) +
                                ": NOT JSON");
        return read;
    } catch (const Json::out_of_range& e) {
        // A number beyond a double (1e400): the reader names the number, not where it
        // stands, so its line is where the number is first found.
        const std::string_view what = e.what();
        const std::size_t from = what.find('\''), to = what.rfind('\'');
        const std::size_t at = from < to ? text.find(what.substr(from + 1, to - from - 1)) : std::string_view::npos;
        read.problems.push_back(name + " LINE " + std::to_string(line_of(text, at == std::string_view::npos ? 0 : at)) +
                                ": NOT JSON (A NUMBER TOO LARGE)");
        return read;
    }
    // The order of the tests matters: [] on this non-const doc would add a missing key, and on a
    // list it would throw.
    if (!doc.is_object() || !doc.contains("fields") || !doc["fields"].is_array()) {
        read.problems.push_back(name + ": NO LIST \"fields\" IN AN OBJECT");
        return read;
    }
    for (const auto& [key, v] : doc.items())
        if (key != "fields") read.file.unknown.push_back({key, dump(v)});

    const Json& list = doc["fields"];
    // One flag per design field, set only when an entry is accepted, so a sound entry still counts
    // after a bad one for the same field.
    std::vector<bool> taken(design.size(), false);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Json& entry = list[i];
        const std::string at = where(name, i, entry);
        if (!entry.is_object()) {
            read.problems.push_back(at + "NOT AN OBJECT");
            continue;
        }
        const auto place = place_of(entry);
        if (!place) {
            read.problems.push_back(at + "row, column AND length MUST BE WHOLE NUMBERS");
            continue;
        }
        const auto run = std::find_if(design.begin(), design.end(), [&](const FieldRun& r) {
            return r.row == place->row && r.column == place->column && r.length == place->length;
        });
        if (run == design.end()) {
            read.problems.push_back(at + "NO SUCH FIELD ON THE DESIGN");
            continue;
        }
        const auto slot = static_cast<std::size_t>(run - design.begin());
        if (taken[slot]) {
            read.problems.push_back(at + "A SECOND ENTRY FOR ONE FIELD");
            continue;
        }
        std::vector<std::string> problems;
        FieldEntry e = *place;
        e.props = entry_props(entry, problems);
        // Checked even after type errors, on the defaults those left, so both sorts of problem are
        // reported together.
        for (const std::string& p : props_problems(e.props, e.length)) problems.push_back(p);
        // Only an entry sound so far is compared, and only with accepted ones: the first sound
        // entry in the file keeps the name.
        if (problems.empty() && !e.props.name.empty()) {
            for (const FieldEntry& other : read.file.entries)
                if (same_field_name(other.props.name, e.props.name))
                    problems.push_back("NAME \"" + e.props.name + "\" IS TAKEN");
        }
        if (!problems.empty()) {
            for (const std::string& p : problems) read.problems.push_back(at + p);
            continue;
        }
        taken[slot] = true;
        read.file.entries.push_back(std::move(e));
    }
    // A person may list the entries in any order, and encode_fields writes them in the order it
    // finds.
    std::stable_sort(read.file.entries.begin(), read.file.entries.end(), [](const FieldEntry& a, const FieldEntry& b) {
        return field_order(a.row, a.column, b.row, b.column);
    });
    return read;
}

// Starts with default properties for each field and fills in those whose row, column and length
// all match. Entries that match no field are passed over; if several match one field, the last
// wins.
std::vector<FieldProps> props_of_fields(const FieldsFile& file, std::span<const FieldRun> fields) {
    std::vector<FieldProps> props(fields.size());
    for (std::size_t i = 0; i < fields.size(); ++i)
        for (const FieldEntry& e : file.entries)
            if (e.row == fields[i].row && e.column == fields[i].column && e.length == fields[i].length)
                props[i] = e.props;
    return props;
}

FieldsRead read_fields_file(std::string_view design_name, std::span<const FieldRun> design) {
    const std::string file_name = fields_file_name(design_name);
    auto file = pc::DosFile::open_read(file_name, pc::FileMode::binary);
    // A file that does not open is no problem to report: present stays false.
    if (!file) return {};
    // The name as the user knows it, without the folder.
    const std::string label = file_name.substr(file_name.find_last_of('/') + 1);
    std::string text;
    std::array<std::uint8_t, 65536> buf;
    while (const std::size_t n = file->read(buf)) {
        text.append(reinterpret_cast<const char*>(buf.data()), n);
        // The last piece stays in the text, which is then over the limit, so parse_fields refuses
        // it. A huge file costs at most one buffer beyond the limit.
        if (text.size() > kFieldsFileMax) break;
    }
    // Whatever was read is discarded, but present is set so that the caller does not take this for
    // a design without the file.
    if (!file->close()) {
        FieldsRead read;
        read.present = true;
        read.problems.push_back(label + ": CANNOT BE READ");
        return read;
    }
    return parse_fields(text, label, design);
}

// Builds the text piece by piece: no entries give {"fields": []}, and a number field gives {"row":
// 6, "column": 26, "length": 6, "kind": "number"} on a line of its own.
std::string encode_fields(const FieldsFile& file) {
    std::string out = "{\"fields\": [";
    bool first = true;
    for (const FieldEntry& e : file.entries) {
        const FieldProps& p = e.props;
        out += first ? "\n  {" : ",\n  {";
        first = false;
        out += "\"row\": " + std::to_string(e.row) + ", \"column\": " + std::to_string(e.column) +
               ", \"length\": " + std::to_string(e.length);
        // Only the key is escaped here; the value goes in as it stands, so texts must pass through
        // str first.
        const auto key = [&](const std::string& k, const std::string& json) { out += ", " + member(k, json); };
        const auto str = [](const std::string& s) { return dump(Json(s)); };
        if (!p.name.empty()) key("name", str(p.name));
        if (p.kind != FieldKind::text) key("kind", str(std::string(kind_name(p.kind))));
        if (p.decimals != 0) key("decimals", std::to_string(p.decimals));
        // Tests whether a limit is given, not its value, so a minimum of 0 is written.
        if (p.min) key("min", number_text(*p.min));
        if (p.max) key("max", number_text(*p.max));
        if (!p.picture.empty()) key("picture", str(p.picture));
        if (!p.choices.empty()) {
            std::string list;
            // The list is empty only before the first choice, since even an empty text adds its
            // quotes.
            for (const std::string& c : p.choices) list += (list.empty() ? "[" : ", ") + str(c);
            key("choices", list + "]");
        }
        if (p.required) key("required", "true");
        if (p.hidden) key("hidden", "true");
        if (!p.help.empty()) key("help", str(p.help));
        // The value was turned into JSON text when read; passing it through str would make a
        // quoted text of it.
        for (const UnknownKey& u : p.unknown) key(u.key, u.json);
        out += "}";
    }
    out += file.entries.empty() ? "]" : "\n]";
    for (const UnknownKey& u : file.unknown) out += ",\n " + member(u.key, u.json);
    out += "}\n";
    return out;
}

}  // namespace screenfiles
