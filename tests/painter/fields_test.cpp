// The properties of the design's fields in the painter: read with the design, kept
// through the edits and undo, set on the FIELDPROP screen, written with the field list.
// The test menus of painter_harness (MENU "QPBCRWIHGDXOEF": WRITE is I, the field's
// properties F; BLOCK "CTEFLUP"; WRITESCR "SVPFLN") and the painter's own FIELDPROP
// screen (its lines' letters N K P M M D C R H H O L).
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "painter/fields.h"
#include "painter/rescue.h"
#include "pc/rescue_copy.h"
#include "painter_harness.h"
#include "screenfiles/field_runs.h"
#include "screenfiles/fields_file.h"
#include "screenfiles/screen_image.h"

namespace {

using namespace painter_test;
using screenfiles::FieldEntry;
using screenfiles::FieldKind;
using screenfiles::FieldProps;

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string, not an error, so a wrong TP_SCREENS first shows in the tests that use the screen.
std::string file_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The painter's own properties screen, beside the test menus.
void write_menus(const testsupport::TempFolder& folder) {
    // The tests run on the real FIELDPROP files, so moving a line of that screen or changing its
    // letter changes the rows, columns and keys expected further down.
    write_test_menus(folder);
    for (const char* suffix : {".vrm", ".dfd"})
        folder.write(std::string("FIELDPROP") + suffix, file_bytes(std::string(TP_SCREENS) + "/FIELDPROP" + suffix));
}

// Whatever is not set here keeps its default, which lets a test compare a whole FieldProps and so
// also prove that nothing else was set.
FieldProps named(std::string name, FieldKind kind = FieldKind::text) {
    FieldProps p;
    p.name = std::move(name);
    p.kind = kind;
    return p;
}

// "a@3,10+4 b@5,20+2 | gone: c" (a field without a name as "?").
std::string described(const screenfiles::DesignFields& f) {
    std::ostringstream out;
    const auto one = [&](const FieldEntry& e) {
        out << (e.props.name.empty() ? "?" : e.props.name) << "@" << e.row << "," << e.column << "+" << e.length;
    };
    // Entries are printed in the order of the list, so the wanted strings check the order as well:
    // a field moved below b must come after it.
    for (std::size_t i = 0; i < f.file.entries.size(); ++i) {
        if (i > 0) out << " ";
        one(f.file.entries[i]);
    }
    // A field whose cells are gone leaves the entries but its properties wait in this second list,
    // from which undo or the same run of cells can bring them back.
    if (!f.gone.empty()) {
        out << " | gone:";
        for (const FieldEntry& e : f.gone) out << " " << (e.props.name.empty() ? "?" : e.props.name);
    }
    return out.str();
}

// Two fields with properties on a blank design: a, 4 cells at row 3 column 10, and b,
// 2 cells at row 5 column 20.
struct Edited : PainterTest {
    // The cells are painted before the entries are set, since an entry describes a run of "@" that
    // stands on the design. The script is played here too, so a constructed object is already the
    // result of its case.
    explicit Edited(const std::string& script) {
        write_menus(folder);
        start_editing();
        paint(3, 10, "@@@@", 0x1E);
        paint(5, 20, "@@", 0x70);
        st.fields.file.entries = {{3, 10, 4, named("a", FieldKind::number)}, {5, 20, 2, named("b")}};
        play(host, script);
        keys();
    }
    std::string fields() const { return described(st.fields); }
};

// Builds the keys that mark a block from its top left to its bottom right corner, both included:
// mark(3, 10, 3, 13) sends three steps right and none down and covers four cells. The corners must
// come in that order, because a smaller second value adds no steps. After the last Enter the block
// menu waits for its letter.
std::string mark(int r1, int c1, int r2, int c2) {
    std::string s = "at:" + std::to_string(r1) + "," + std::to_string(c1) + " alt-b enter";
    for (int c = c1; c < c2; ++c) s += " >";
    for (int r = r1; r < r2; ++r) s += " v";
    return s + " enter";
}

// Properties go with the cells, not with the position. A field that grows or shrinks at its left
// end gets a new column, and one typed over whole goes to the gone list. Made again at column 10
// it has its name back, but at column 11 it counts as another field.
TEST(FieldsFollowTheEdits, EachEditTakesThePropertiesWhereTheirCellsWent) {
    struct Case {
        const char* name;
        std::string keys;
        std::string want;
    };
    // The flip of columns 1..20 sends column c to 21 - c, so cells 10..13 land on 8..11. In the
    // copy of both fields b lies 2 rows and 10 columns from the corner, hence 12,11 after a paste
    // at 10,1. Pasted at 7,79, four cells have room for two. A paste at 5,19 covers 19..22 and
    // with it b's 20..21. In these scripts x: gives a byte in hex, so x:01 is Ctrl-A.
    const Case cases[] = {
        {"a cursor move", "at:3,12", "a@3,10+4 b@5,20+2"},
        {"Ins before the field", "at:3,5 ins", "a@3,11+4 b@5,20+2"},
        {"Del before the field", "at:3,5 del", "a@3,9+4 b@5,20+2"},
        {"an @ typed after the field: longer", "at:3,14 k:@", "a@3,10+5 b@5,20+2"},
        {"an @ typed before the field: longer", "at:3,9 k:@", "a@3,9+5 b@5,20+2"},
        {"its first cell typed over: shorter", "at:3,10 k:x", "a@3,11+3 b@5,20+2"},
        {"End in the field: shorter", "at:3,12 end", "a@3,10+2 b@5,20+2"},
        {"Ctrl-A above both", "at:3,1 x:01", "a@4,10+4 b@6,20+2"},
        {"Ctrl-A between them", "at:4,1 x:01", "a@3,10+4 b@6,20+2"},
        {"Ctrl-R: the copy below is named anew", "at:3,1 x:12", "a@3,10+4 a1@4,10+4 b@6,20+2"},
        {"Ctrl-D of the field's row", "at:3,1 x:04", "b@4,20+2 | gone: a"},
        {"the field typed over whole", "at:3,10 t:abcd", "b@5,20+2 | gone: a"},
        {"erased, then made again in its place", "at:3,10 end at:3,10 t:@@@@", "a@3,10+4 b@5,20+2"},
        {"erased, then made again elsewhere", "at:3,10 end at:3,11 t:@@@@", "b@5,20+2 | gone: a"},
        {"a left-right flip", mark(3, 1, 3, 20) + " k:L enter", "a@3,8+4 b@5,20+2"},
        {"an upside-down flip", mark(3, 1, 5, 30) + " k:U enter", "b@3,20+2 a@5,10+4"},
        {"a flip that splits the field: it stays as it is", mark(3, 12, 3, 20) + " k:L enter",
         "a@3,10+2 b@5,20+2"},
        {"take out, then paste", mark(3, 10, 3, 13) + " k:T enter at:10,1 alt-v", "b@5,20+2 a@10,1+4"},
        {"take out, paste twice", mark(3, 10, 3, 13) + " k:T enter at:10,1 alt-v at:12,1 alt-v",
         "b@5,20+2 a@10,1+4 a1@12,1+4"},
        {"copy, then paste: the copy is named anew", mark(3, 10, 5, 21) + " k:C enter at:10,1 alt-v",
         "a@3,10+4 b@5,20+2 a1@10,1+4 b1@12,11+2"},
        {"copy, then a middle click", mark(3, 10, 3, 13) + " k:C enter middle:20,77",
         "a@3,10+4 b@5,20+2 a1@20,77+4"},
        {"a paste cut at column 80 keeps what is left", mark(3, 10, 3, 13) + " k:C enter at:7,79 alt-v",
         "a@3,10+4 b@5,20+2 a1@7,79+2"},
        {"a paste over the field itself", mark(3, 10, 3, 13) + " k:C enter at:3,10 alt-v", "a@3,10+4 b@5,20+2"},
        {"a paste over another field", mark(3, 10, 3, 13) + " k:C enter at:5,19 alt-v", "a@3,10+4 a1@5,19+4 | gone: b"},
    };
    for (const Case& c : cases) {
        // Each case gets a painter of its own, so no block taken out, gone field or undo step
        // comes over from the case before.
        Edited e(c.keys);
        EXPECT_EQ(e.fields(), c.want) << c.name;
    }
}

TEST(FieldsFollowTheEdits, UndoAndRedoTakeThePropertiesBackAndForth) {
    // The script makes two steps, the cut and the paste. Between them the field is on the gone
    // list, and that list has to come back with the undo just as the entries do.
    Edited e(mark(3, 10, 3, 13) + " k:T enter at:10,1 alt-v");
    ASSERT_EQ(e.fields(), "b@5,20+2 a@10,1+4");
    play(e.host, "undo");
    e.keys();
    EXPECT_EQ(e.fields(), "b@5,20+2 | gone: a") << "the paste undone";
    play(e.host, "undo");
    e.keys();
    EXPECT_EQ(e.fields(), "a@3,10+4 b@5,20+2") << "the cut undone";
    // Both redos are queued at once, so just the end state is checked: the same string as before
    // the first undo.
    play(e.host, "redo redo");
    e.keys();
    EXPECT_EQ(e.fields(), "b@5,20+2 a@10,1+4");
}

TEST(CopyName, ADigitOnItsStemMakesANameNoFieldHas) {
    struct Case {
        const char* name;
        std::vector<std::string> taken;
        const char* want;
    };
    // A digit at the end is replaced, not added to, and counting starts at 1: a9 gives a1. CUSTNO2
    // blocks custno2, as case does not matter. At the limit of ten characters the stem gives way:
    // abcdefghij loses its j for the 1, and when 1 to 9 are taken abcdefghi loses its i to make
    // room for 10.
    const Case cases[] = {
        {"custno", {"custno"}, "custno1"},
        {"custno", {"custno", "custno1", "CUSTNO2"}, "custno3"},
        {"custno1", {"custno1"}, "custno2"},
        {"abcdefghij", {"abcdefghij"}, "abcdefghi1"},
        {"abcdefghi9", {"abcdefghi9", "abcdefghi1", "abcdefghi2", "abcdefghi3", "abcdefghi4", "abcdefghi5", "abcdefghi6",
                        "abcdefghi7", "abcdefghi8"},
         "abcdefgh10"},
        {"a9", {"a9"}, "a1"},
    };
    for (const Case& c : cases) {
        // The callback answers true for a name that is taken; copy_name goes on to another
        // candidate until it hears false.
        const std::string got = painter::copy_name(c.name, [&](std::string_view n) {
            for (const std::string& t : c.taken)
                if (screenfiles::same_field_name(t, n)) return true;
            return false;
        });
        EXPECT_EQ(got, c.want) << c.name;
        EXPECT_TRUE(screenfiles::valid_field_name(got)) << got;
    }
}

// The properties screen over a field at row 3, column 10 (6 cells) and another named
// "taken" at row 5, column 20.
struct PropSession : PainterTest {
    // Only "taken" gets an entry. The six cells at row 3 are a field without properties, so
    // on_field() is null until an OK has stored some.
    PropSession() {
        write_menus(folder);
        start_editing();
        paint(3, 10, "@@@@@@", 0x1E);
        paint(5, 20, "@@", 0x70);
        st.fields.file.entries = {{5, 20, 2, named("taken")}};
    }
    void run_keys(const std::string& keys) {
        play(host, keys);
        // The parameter hides the method of the same name, so the call needs this.
        this->keys();
    }
    // Looks the entry up by its first cell and gives null if there is none. The pointer goes into
    // the vector of entries, so ask again after more keys rather than keep it.
    const FieldProps* on_field() const {
        for (const FieldEntry& e : st.fields.file.entries)
            if (e.row == 3 && e.column == 10) return &e.props;
        return nullptr;
    }
    std::string message() const {
        std::string s = row_text(25);
        while (!s.empty() && s.back() == ' ') s.pop_back();
        return s;
    }
};

// The session is kept apart from the test class so that a test can also make further sessions as
// plain local objects, one for each case or script.
class PropScreen : public PropSession, public ::testing::Test {};

TEST_F(PropScreen, ValuesTypedAndChosenAreKeptByOK) {
    // A letter goes to the next line that has it: the first M is the minimum and the second the
    // maximum, and the second H is the help line, after hidden. Enter on the kind steps it on,
    // here once from text to number.
    run_keys("at:3,12 alt-f enter t:custno enter k:K enter k:M enter t:1 enter k:M enter t:999 enter "
             "k:D enter t:2 enter k:R enter k:H k:H enter t:Your_number enter k:O enter");
    ASSERT_NE(on_field(), nullptr);
    FieldProps want = named("custno", FieldKind::number);
    want.min = 1;
    want.max = 999;
    want.decimals = 2;
    want.required = true;
    want.help = "Your_number";
    // The whole struct is compared, so hidden, picture and choices must still be at their
    // defaults.
    EXPECT_EQ(*on_field(), want);
    EXPECT_EQ(row_text(3, 10, 15), "@@@@@@") << "the screen is gone, the design as it was";
    EXPECT_EQ(row_text(25, 69, 78), "custno num") << "the status line names the field under the cursor";
    EXPECT_EQ(row_text(25, 79, 80), " *") << "the change is not yet written";
    EXPECT_EQ(st.history.steps.undoable(), 1u) << "one step for the change";

    // Before the OK the field had no entry at all, so undo takes the entry away instead of
    // emptying it, and the status line falls back to a blank name and the kind text.
    run_keys("undo");
    EXPECT_EQ(on_field(), nullptr);
    EXPECT_EQ(row_text(25, 69, 78), "      text");
    run_keys("redo");
    ASSERT_NE(on_field(), nullptr);
    EXPECT_EQ(on_field()->name, "custno");
}

TEST_F(PropScreen, TheScreenShowsTheValuesInItsFields) {
    FieldProps p = named("terms", FieldKind::choice);
    p.choices = {"CASH", "30 DAYS"};
    p.hidden = true;
    // Put in front to keep the list in row order, 3 before 5. The keys then end with the screen
    // still open, which is why its rows can be read.
    st.fields.file.entries.insert(st.fields.file.entries.begin(), {3, 10, 6, p});
    run_keys("at:3,10 alt-f");
    // FIELDPROP stands at columns 37..80 from row 1; its values from column 48.
    EXPECT_EQ(row_text(1, 47, 64), "ROW 3 COL 10 LEN 6");
    // The values stand in the order of the line letters from row 2 on: name 2, kind 3, choices 8,
    // required 9, hidden 10, help 11.
    EXPECT_EQ(row_text(2, 48, 57), "terms     ");
    EXPECT_EQ(row_text(3, 48, 53), "choice");
    EXPECT_EQ(row_text(8, 48, 60), "CASH, 30 DAYS");
    EXPECT_EQ(row_text(9, 48, 50), "no ");
    EXPECT_EQ(row_text(10, 48, 50), "yes");
}

TEST_F(PropScreen, EscLeavesEverythingAsItWas) {
    FieldProps p = named("since", FieldKind::date);
    p.picture = "DD/MM/YYYY";
    st.fields.file.entries.insert(st.fields.file.entries.begin(), {3, 10, 6, p});
    // A copy of entries and gone fields together, so a change in either would be seen after Esc.
    const screenfiles::DesignFields before = st.fields;
    // Typed values, a kind stepped on, a value typed and then left by Esc, then Esc.
    run_keys("at:3,10 alt-f enter t:other enter k:K enter k:P enter t:99 esc k:R enter esc");
    EXPECT_EQ(st.fields, before);
    EXPECT_EQ(st.history.steps.undoable(), 0u) << "no step";
    EXPECT_EQ(row_text(1, 37, 80), std::string(44, ' ')) << "the screen is gone";
}

TEST_F(PropScreen, OKRefusesWhatIsWrongWithItsMessage) {
    struct Case {
        const char* name;
        std::string keys;
        std::string message;
    };
    // Enter on the kind goes from text to number, date, yes/no and choice, so two presses make a
    // date and four a choice. The picture 9999999 has seven positions for six cells, and TAKEN
    // clashes with taken because case does not count. With two problems the first is shown and the
    // rest are counted.
    const Case cases[] = {
        {"a picture without input positions", "k:P enter t:abc enter", "BAD PICTURE \"abc\""},
        {"a picture longer than the field", "k:P enter t:9999999 enter", "PICTURE LONGER THAN THE FIELD"},
        {"a name no database takes", "enter t:1st enter", "BAD NAME \"1st\": A LETTER, THEN LETTERS, DIGITS OR _, AT MOST 10"},
        {"a name another field has", "enter t:TAKEN enter", "NAME \"TAKEN\" IS TAKEN (ROW 5 COL 20)"},
        {"min above max", "k:K enter k:M enter t:9 enter k:M enter t:1 enter", "MIN ABOVE MAX"},
        {"a choice without choices, and a bad name", "enter t:_x enter k:K enter enter enter enter",
         "BAD NAME \"_x\": A LETTER, THEN LETTERS, DIGITS OR _, AT MOST 10 (AND 1 MORE)"},
        {"a date too long for the field", "k:K enter enter", "A DATE NEEDS 10 CELLS, OR A SHORTER PICTURE"},
    };
    for (const Case& c : cases) {
        // The keys end while the message waits for a key: the screen is still there.
        PropSession s;
        s.run_keys("at:3,12 alt-f " + c.keys + " k:O enter");
        EXPECT_EQ(s.message(), c.message) << c.name;
        // BAh is the frame character in column 37. The escape ends by itself before the N, which
        // is no hex digit.
        EXPECT_EQ(s.row_text(2, 37, 41), "\xBAName") << c.name << ": the screen stays";
        // A key, and the screen again; Esc leaves it with nothing kept.
        PropSession then;
        // A second session repeats the keys and goes on: the x only dismisses the message and Esc
        // leaves the screen. Had the x reached the design, it would have replaced the "@" at 3,12.
        then.run_keys("at:3,12 alt-f " + c.keys + " k:O enter k:x esc");
        EXPECT_EQ(then.on_field(), nullptr) << c.name;
        EXPECT_EQ(then.st.history.steps.undoable(), 0u) << c.name;
        EXPECT_EQ(then.row_text(3, 10, 15), "@@@@@@") << c.name << ": the x was no key of the design";
        EXPECT_EQ(then.row_text(1, 37, 80), std::string(44, ' ')) << c.name << ": the screen is gone";
    }
}

TEST_F(PropScreen, ValuesTheKindDoesNotUseAreLeftOut) {
    // A number with a minimum and decimals, then a yes/no.
    run_keys("at:3,12 alt-f enter t:ok enter k:K enter k:M enter t:5 enter k:D enter t:1 enter k:K enter enter "
             "k:O enter");
    ASSERT_NE(on_field(), nullptr) << message();
    // The minimum 5 and one decimal were typed while the kind was number. Two more steps make it
    // yes/no, and OK stores only the name and the kind.
    EXPECT_EQ(*on_field(), named("ok", FieldKind::yesno));
}

TEST_F(PropScreen, ChoicesAreTypedAsAListAndNumbersAsNumbers) {
    // A blank has to be sent as x:20, since blanks separate the words of a script. The line typed
    // is " CASH,,NET 30 , ": blanks around an item are trimmed and empty items dropped, but the
    // blank inside NET 30 stays.
    run_keys("at:3,12 alt-f k:K enter enter enter enter k:C enter x:20 t:CASH,,NET x:20 t:30 x:20 t:, x:20 enter k:O enter");
    ASSERT_NE(on_field(), nullptr) << message();
    EXPECT_EQ(on_field()->kind, FieldKind::choice);
    EXPECT_EQ(on_field()->choices, (std::vector<std::string>{"CASH", "NET 30"}));

    PropSession number;
    // +1.5e2 is accepted and means 150, while 12a is refused as soon as its Enter is pressed,
    // without waiting for OK.
    number.run_keys("at:3,12 alt-f k:K enter k:M enter t:+1.5e2 enter k:M enter t:12a enter");
    EXPECT_EQ(number.message(), "NOT A NUMBER: 12a") << "said under the screen";
    PropSession kept;
    // Here the x dismisses the message and OK then succeeds: the refused 12a was never stored, so
    // the maximum stays unset beside a minimum of 150.
    kept.run_keys("at:3,12 alt-f k:K enter k:M enter t:+1.5e2 enter k:M enter t:12a enter k:x k:O enter");
    ASSERT_NE(kept.on_field(), nullptr) << kept.message();
    EXPECT_EQ(kept.on_field()->min, 150.0);
    EXPECT_FALSE(kept.on_field()->max) << "the maximum as it was";
}

TEST_F(PropScreen, AltFOffAFieldRingsAndSaysSo) {
    // Row 4 is directly below the field, so column 10 fits but the row does not.
    run_keys("at:4,10 alt-f");
    EXPECT_EQ(host.bells, 1);
    EXPECT_EQ(message(), "ALT-F: THE CURSOR IS ON NO FIELD; A FIELD IS A RUN OF \"@\"");
    run_keys("at:3,11");
    EXPECT_EQ(message(), "ALT-F: THE CURSOR IS ON NO FIELD; A FIELD IS A RUN OF \"@\"")
        << "the word stays until the next redraw";
    // On 3,11 the redraw shows the kind text although the run has no entry: a field without
    // properties counts as text.
    run_keys("enter");
    EXPECT_EQ(row_text(25, 75, 78), "text");
}

TEST_F(PropScreen, TheMainMenuLineOpensTheSameScreen) {
    // Going through the menu leaves the cursor at 3,12, and that position picks the field just as
    // it does for Alt-F.
    run_keys("at:3,12 esc k:F enter enter t:pin enter k:O enter");
    ASSERT_NE(on_field(), nullptr);
    EXPECT_EQ(on_field()->name, "pin");
    run_keys("at:4,12 esc k:F enter");
    EXPECT_EQ(message(), "ALT-F: THE CURSOR IS ON NO FIELD; A FIELD IS A RUN OF \"@\"");
}

}  // namespace

namespace {

// The whole painter on the design SRC of a folder.
struct Opened : PainterTest {
    // This fixture starts from files and not from a state set by hand, so a test writes its SRC
    // files after construction and before run_keys. The blank for the title is queued just once,
    // which is why each object is run one time.
    Opened() {
        write_menus(folder);
        host.type(" ");  // past the title
    }
    pc::Outcome run_keys(const std::string& keys) {
        play(host, keys);
        return run({"SRC"});
    }
    std::string message() const {
        std::string s = row_text(25);
        while (!s.empty() && s.back() == ' ') s.pop_back();
        return s;
    }
};

// WRITE with the name kept: the screen image, the field list, leave.
const std::string kWriteAll = "esc k:I enter k:K enter k:V enter k:F enter k:L enter";

// SRC: "No.: @@@@@@" on row 6 from column 20 (the field at column 25) and "Since: @@@@@@@@@@" on row 8.
std::string design_image() {
    screen::Canvas cv;
    for (int r = 1; r <= 24; ++r)
        for (int c = 1; c <= 80; ++c) cv.chars[screen::at(r, c)] = ' ', cv.attrs[screen::at(r, c)] = 0x17;
    // The column is a copy that the loop advances. It steps on in the second assignment, which the
    // comma puts after the first, so character and colour go into the same cell.
    const auto put = [&](int r, int c, std::string_view text, std::uint8_t attr) {
        for (char ch : text) cv.chars[screen::at(r, c)] = static_cast<std::uint8_t>(ch), cv.attrs[screen::at(r, c++)] = attr;
    };
    put(6, 20, "No.:", 0x1F);
    put(6, 25, "@@@@@@", 0x70);
    put(8, 20, "Since:", 0x1F);
    put(8, 27, "@@@@@@@@@@", 0x70);
    return screenfiles::encode_screen_image(cv, {}, 7);
}

// x-db and version have no line on the properties screen. They are here to show that a write
// carries unknown keys along, in their places and with the layout around them.
constexpr std::string_view kFields =
    "{\"fields\": [\n"
    "  {\"row\": 6, \"column\": 25, \"length\": 6, \"name\": \"custno\", \"kind\": \"number\", \"min\": 1, \"max\": 999999, \"x-db\": \"N(6)\"},\n"
    "  {\"row\": 8, \"column\": 27, \"length\": 10, \"name\": \"since\", \"kind\": \"date\", \"picture\": \"DD/MM/YYYY\"}\n"
    "],\n \"version\": 1}\n";

TEST(FieldsReopened, AWriteAfterOnlyOpeningWritesTheSameFiles) {
    Opened p;
    p.folder.write("SRC.vrm", design_image());
    p.folder.write("SRC.fields", kFields);
    p.run_keys("at:6,27 " + kWriteAll);
    EXPECT_EQ(p.row_text(6, 25, 30), "@@@@@@") << "the field shows as its @";
    EXPECT_EQ(p.folder.read("SRC.vrm"), design_image());
    // No field list was there before, so this one comes from the "@" runs alone: row, column,
    // length, then the colour 70h as decimal 112 and as an escape sequence.
    EXPECT_EQ(p.folder.read("SRC.dfd"), "6 25 6 112 \x1b[0;30;47m\r\n8 27 10 112 \x1b[0;30;47m\r\n");
    EXPECT_EQ(p.folder.read("SRC.fields"), kFields);
    EXPECT_EQ(p.row_text(25, 66, 78), "custno number") << "the field under the cursor";
}

TEST(FieldsReopened, MovedByACutAndAPasteAndWrittenAgain) {
    // Written once from a new design, opened again, both rows moved down by a cut and a
    // paste, written again.
    Opened first;
    first.folder.write("SRC.vrm", design_image());
    first.run_keys("at:6,25 alt-f enter t:custno enter k:K enter k:M enter t:1 enter k:O enter " + kWriteAll);
    const std::string written = first.folder.read("SRC.fields");
    // Each field of the design gets an entry, but the one at row 8 has no properties and is
    // written with its position and length alone.
    EXPECT_EQ(written,
              "{\"fields\": [\n"
              "  {\"row\": 6, \"column\": 25, \"length\": 6, \"name\": \"custno\", \"kind\": \"number\", \"min\": 1},\n"
              "  {\"row\": 8, \"column\": 27, \"length\": 10}\n"
              "]}\n");

    Opened again;
    again.folder.write("SRC.vrm", first.folder.read("SRC.vrm"));
    again.folder.write("SRC.dfd", first.folder.read("SRC.dfd"));
    again.folder.write("SRC.fields", written);
    std::string cut = "at:6,20 alt-b enter";
    // From column 20 sixteen steps reach column 36, the last cell of the ten that begin at 27, and
    // two steps down reach row 8, so the block holds both fields whole. Pasted at 15,2 it moves 9
    // rows down and 18 columns left: 6,25 becomes 15,7 and 8,27 becomes 17,9.
    for (int i = 0; i < 16; ++i) cut += " >";
    cut += " v v enter k:T enter at:15,2 alt-v ";
    again.run_keys(cut + kWriteAll);
    EXPECT_EQ(again.folder.read("SRC.dfd"), "15 7 6 112 \x1b[0;30;47m\r\n17 9 10 112 \x1b[0;30;47m\r\n");
    EXPECT_EQ(again.folder.read("SRC.fields"),
              "{\"fields\": [\n"
              "  {\"row\": 15, \"column\": 7, \"length\": 6, \"name\": \"custno\", \"kind\": \"number\", \"min\": 1},\n"
              "  {\"row\": 17, \"column\": 9, \"length\": 10}\n"
              "]}\n");
    EXPECT_TRUE(again.message().starts_with("ESC for MENU")) << again.message() << ": no message held";
}

TEST(FieldsReopened, TheFirstKeyAfterOpeningMovesThemToo) {
    Opened p;
    p.folder.write("SRC.vrm", design_image());
    p.folder.write("SRC.fields", kFields);
    // No other key comes before the Ctrl-A, so the properties must already be tied to their cells
    // when the first key is handled. If they were not, the rows written would still be 6 and 8
    // instead of 7 and 9.
    p.run_keys("x:01 esc k:I enter k:K enter k:F enter");  // Ctrl-A on row 1: every row down one
    EXPECT_EQ(p.folder.read("SRC.fields"),
              "{\"fields\": [\n"
              "  {\"row\": 7, \"column\": 25, \"length\": 6, \"name\": \"custno\", \"kind\": \"number\", \"min\": 1, "
              "\"max\": 999999, \"x-db\": \"N(6)\"},\n"
              "  {\"row\": 9, \"column\": 27, \"length\": 10, \"name\": \"since\", \"kind\": \"date\", \"picture\": "
              "\"DD/MM/YYYY\"}\n"
              "],\n \"version\": 1}\n");
}

TEST(FieldsReopened, AWriteDropsAndNamesThePropertiesOfAFieldGone) {
    Opened p;
    p.folder.write("SRC.vrm", design_image());
    p.folder.write("SRC.fields", kFields);
    // Row 8 deleted: since goes; custno stays.
    p.run_keys("at:8,1 x:04 esc k:I enter k:K enter k:F enter");
    // The write is the point where a gone field is given up for good, so its name is put on row 25
    // for the user to see what was lost.
    EXPECT_EQ(p.message(), "1 FIELD GONE, ITS PROPERTIES DROPPED: since");
    EXPECT_EQ(p.folder.read("SRC.dfd"), "6 25 6 112 \x1b[0;30;47m\r\n");
    EXPECT_EQ(p.folder.read("SRC.fields"),
              "{\"fields\": [\n"
              "  {\"row\": 6, \"column\": 25, \"length\": 6, \"name\": \"custno\", \"kind\": \"number\", \"min\": 1, "
              "\"max\": 999999, \"x-db\": \"N(6)\"}\n"
              "],\n \"version\": 1}\n");
}

TEST(FieldsReopened, ADamagedFileIsNamedOnRow25AndTheDesignOpens) {
    // Three entries for three outcomes: the first is one column off the run at 25, the second has
    // its minimum 9 above its maximum 1, and the third is sound and must be used in spite of the
    // others.
    const std::string damaged =
        "{\"fields\": [\n"
        "  {\"row\": 6, \"column\": 26, \"length\": 6, \"name\": \"custno\"},\n"
        "  {\"row\": 8, \"column\": 27, \"length\": 10, \"name\": \"since\", \"kind\": \"number\", \"min\": 9, \"max\": 1},\n"
        "  {\"row\": 6, \"column\": 25, \"length\": 6, \"name\": \"good\"}\n"
        "]}\n";
    Opened p;
    p.folder.write("SRC.vrm", design_image());
    p.folder.write("SRC.fields", damaged);
    // The message fills row 25 exactly: 67 columns of the first problem and 13 for the count make
    // 80, which is why DESIGN loses its last letter.
    p.run_keys("at:6,27");
    // The first problem cut to leave room for how many more there are.
    EXPECT_EQ(p.message(), "SRC.fields ENTRY 1 (ROW 6 COL 26 LEN 6): NO SUCH FIELD ON THE DESIG (AND 1 MORE)");
    EXPECT_EQ(p.row_text(8, 20, 36), "Since: @@@@@@@@@@") << "the design is open";
    EXPECT_EQ(p.folder.read("SRC.fields"), damaged) << "kept as it is";

    // Enter redraws: the status line, naming the sound entry's field.
    Opened q;
    q.folder.write("SRC.vrm", design_image());
    q.folder.write("SRC.fields", damaged);
    q.run_keys("at:6,27 enter");
    EXPECT_EQ(q.row_text(25, 66, 78), "    good text");

    // Bad JSON: one problem, no properties; a WRITE puts the file right.
    Opened r;
    r.folder.write("SRC.vrm", design_image());
    // The doubled comma is on the second line of the text, and that is the line the message has to
    // name.
    r.folder.write("SRC.fields", "{\"fields\": [\n  {\"row\": 6,,}\n]}\n");
    r.run_keys("at:6,27");
    EXPECT_EQ(r.message(), "SRC.fields LINE 2: NOT JSON");
    Opened w;
    w.folder.write("SRC.vrm", design_image());
    w.folder.write("SRC.fields", "{\"fields\": [\n  {\"row\": 6,,}\n]}\n");
    // The unreadable file gave no properties, so there are none to write. The write then removes
    // the file instead of leaving an empty list.
    w.run_keys("esc k:I enter k:K enter k:F enter");
    EXPECT_EQ(w.message(), "NO FIELD HAS PROPERTIES: SRC.fields REMOVED");
    EXPECT_FALSE(w.folder.exists("SRC.fields"));
}

}  // namespace

namespace {

TEST(FieldsRescued, TheRescueCopyKeepsThePropertiesBesideTheDesign) {
    // A help line set and nothing written: the end leaves SRC.save.vrm and SRC.save.fields.
    std::string image, fields;
    {
        Opened p;
        p.folder.write("SRC.vrm", design_image());
        p.folder.write("SRC.fields", kFields);
        p.run_keys("at:8,28 alt-f k:H k:H enter t:The_day enter k:O enter");
        ASSERT_TRUE(painter::rescue_due()) << "a change of properties alone is unsaved work";
        // The copy is made while p still exists, as it is the painter's present design that gets
        // saved.
        pc::write_rescue_copy();
        EXPECT_EQ(pc::rescue_copy_written(), "SRC.save.vrm");
        EXPECT_EQ(pc::rescue_companion_written(), "SRC.save.fields");
        // Both files are read into strings declared outside the block, because p and its folder
        // end with it and the second painter needs the contents.
        image = p.folder.read("SRC.save.vrm");
        fields = p.folder.read("SRC.save.fields");
        // The rescue copy belongs to pc and not to the painter object, so each part of this test
        // drops it before the next painter starts.
        pc::drop_rescue_copy();
    }
    // Only a property was changed, so the image in the copy equals the one first read; the new
    // help is found in the companion file alone.
    EXPECT_EQ(image, design_image());
    EXPECT_EQ(fields,
              "{\"fields\": [\n"
              "  {\"row\": 6, \"column\": 25, \"length\": 6, \"name\": \"custno\", \"kind\": \"number\", \"min\": 1, "
              "\"max\": 999999, \"x-db\": \"N(6)\"},\n"
              "  {\"row\": 8, \"column\": 27, \"length\": 10, \"name\": \"since\", \"kind\": \"date\", \"picture\": "
              "\"DD/MM/YYYY\", \"help\": \"The_day\"}\n"
              "],\n \"version\": 1}\n");

    // Opened again as SRC.save, the field has its help.
    Opened again;
    again.folder.write("SRC.save.vrm", image);
    again.folder.write("SRC.save.fields", fields);
    // Played and run directly, because run_keys opens SRC and this design is SRC.save.
    play(again.host, "at:8,28 alt-f");
    again.run({"SRC.save"});
    EXPECT_EQ(again.row_text(11, 48, 54), "The_day");
    pc::drop_rescue_copy();

    // Nothing changed since the design was read: no copy.
    Opened still;
    still.folder.write("SRC.vrm", design_image());
    still.folder.write("SRC.fields", kFields);
    // Opening the properties screen and leaving it by Esc changes nothing, so it must not count as
    // unsaved work.
    still.run_keys("at:8,28 alt-f esc");
    EXPECT_FALSE(painter::rescue_due());
    pc::drop_rescue_copy();
}

}  // namespace
