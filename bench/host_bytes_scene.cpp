/*
 * Builds a form-like screen in memory and changes it one key at a time, without drawing anything
 * itself. The constructor fills the cells, then each call of apply alters them or the cursor, and
 * the caller draws the result. What a key does depends on the running step count as well as on the
 * key, so two programs show the same screen only if they get the same keys in the same order.
 */
#include "host_bytes_scene.h"

#include <string_view>

namespace bench {

namespace {

void text(Scene& s, int row, int col, std::string_view t, std::uint8_t attr) {
    for (const char c : t) s.at(row, col++) = SceneCell{static_cast<std::uint8_t>(c), attr};
}

}  // namespace

Scene::Scene() {
    // A form as the programs draw them: a title bar, a double box, labels, a status line.
    for (int c = 1; c <= 80; ++c) at(1, c) = SceneCell{' ', 0x1F};
    text(*this, 1, 30, "CUSTOMER RECORD", 0x1F);
    for (int c = 3; c <= 78; ++c) at(3, c) = at(22, c) = SceneCell{0xCD, 0x0B};
    for (int r = 4; r <= 21; ++r) at(r, 3) = at(r, 78) = SceneCell{0xBA, 0x0B};
    at(3, 3) = SceneCell{0xC9, 0x0B};
    at(3, 78) = SceneCell{0xBB, 0x0B};
    at(22, 3) = SceneCell{0xC8, 0x0B};
    at(22, 78) = SceneCell{0xBC, 0x0B};
    const char* labels[] = {"Name", "Street", "Town", "Phone", "Balance", "Notes"};
    // Labels stand on rows 5, 7, 9 and so on to 15, and each field fills columns 16 to 59.
    for (int i = 0; i < 6; ++i) {
        text(*this, 5 + 2 * i, 6, labels[i], 0x0E);
        for (int c = 16; c < 60; ++c) at(5 + 2 * i, c) = SceneCell{0xB0, 0x17};
    }
    for (int c = 1; c <= 80; ++c) at(25, c) = SceneCell{' ', 0x4F};
    text(*this, 25, 2, "F1 Help  F2 Save  Esc Menu", 0x4F);
}

bool Scene::apply(char key) {
    // Counted before the switch and for every key, even one that changes nothing, so any key
    // shifts the variants of those after it.
    ++step;
    switch (key) {
        case 'c': {
            const bool on = step % 2 != 0;
            at(12, 40) = on ? SceneCell{0x01, 0x0E} : SceneCell{'x', 0x0A};
            break;
        }
        case 'C': {
            const bool on = step % 2 != 0;
            at(12, 40) = on ? SceneCell{0xDB, 0x1E} : SceneCell{0xB1, 0x4A};
            break;
        }
        case 't':
            // The letter follows the step count: a 't' sent as the fifth key writes 'f'. From
            // column 80 the cursor wraps to column 1 of the same row.
            at(cursor_row, cursor_col) = SceneCell{static_cast<std::uint8_t>('a' + step % 26), 0x1E};
            cursor_col = cursor_col % 80 + 1;
            break;
        case 'm':
            if (cursor_row == 20) {
                cursor_row = 7;
                cursor_col = 55;
            } else {
                cursor_row = 20;
                cursor_col = 10;
            }
            break;
        case 'f': {
            // Colours changing every three cells, over all foregrounds and backgrounds.
            static constexpr std::uint8_t kAttrs[] = {0x07, 0x1E, 0x4F, 0x2A, 0x70, 0x0C, 0x3B, 0x5D, 0x61, 0x17};
            // Glyphs stay within 21h to FEh, since the remainder is at most DDh. The next step
            // moves each cell one glyph and one attribute on: cell 0 is 2Bh in 07h at step 10,
            // then 2Ch in 1Eh at step 11.
            for (int i = 0; i < 25 * 80; ++i)
                cells[i] = SceneCell{static_cast<std::uint8_t>(0x21 + (i + step) % 0xDE), kAttrs[(i / 3 + step) % 10]};
            break;
        }
        case 'g': {
            // The same, but each change is of one colour only: text colours on bars.
            static constexpr std::uint8_t kAttrs[] = {0x07, 0x0E, 0x1E, 0x1F, 0x4F, 0x4A, 0x2A, 0x2E, 0x0E};
            // Neighbouring entries share a foreground or a background, and so do the last and the
            // first (0Eh and 07h), so the rule also holds where the table wraps.
            for (int i = 0; i < 25 * 80; ++i)
                cells[i] = SceneCell{static_cast<std::uint8_t>(0x21 + (i + step) % 0xDE), kAttrs[(i / 3 + step) % 9]};
            break;
        }
        case 'q':
            return false;
        default:
            break;
    }
    return true;
}

}  // namespace bench
