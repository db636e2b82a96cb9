// screenc SOURCE OUTDIR: turns a screen source into the files it asks for (.vrm, .scr,
// .dfd), written by the same writers as the painter's.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "pc/control_bytes.h"
#include "pc/dosfile.h"
#include "screenfiles/field_list.h"
#include "screenfiles/screen_image.h"
#include "screenfiles/screen_text.h"
#include "tools/screen_source.h"

namespace {

bool write_file(const std::string& path, const std::string& bytes, pc::FileMode mode) {
    auto f = pc::DosFile::create(path, mode);
    if (!f) return false;
    f->write(bytes);
    return f->close();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: screenc SOURCE OUTDIR\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "screenc: cannot read %s\n", argv[1]);
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    const tools::ParseResult parsed = tools::parse_screen_source(text.str());
    for (const auto& e : parsed.errors) std::fprintf(stderr, "%s: %s\n", argv[1], e.c_str());
    if (!parsed.errors.empty()) return 1;
    const tools::ScreenSource& s = parsed.source;
    if (s.want_scr) {
        // An ANSI screen file is printed through the console: these bytes would act
        // there (ring, move, end the line or the file, start a sequence), not show.
        bool ok = true;
        for (int r = s.rect.first_row; r <= s.rect.last_row; ++r)
            for (int c = s.rect.first_col; c <= s.rect.last_col; ++c) {
                const std::uint8_t ch = s.canvas.chars[screen::at(r, c)];
                if (pc::acts_in_console_stream(ch)) {
                    std::fprintf(stderr, "%s: row %d, column %d: character %02Xh cannot stand in a .scr\n", argv[1], r,
                                 c, ch);
                    ok = false;
                }
            }
        if (!ok) return 1;
    }
    const std::string base = std::string(argv[2]) + "/" + s.name;
    bool ok = true;
    if (s.want_vrm) ok &= write_file(base + ".vrm", screenfiles::encode_screen_image(s.canvas, s.rect, s.border), pc::FileMode::binary);
    if (s.want_scr)
        ok &= write_file(base + ".scr",
                         screenfiles::encode_screen_text(s.canvas, s.rect, screenfiles::TextMode::ansi, s.scr_clear),
                         pc::FileMode::text);
    if (s.want_dfd) ok &= write_file(base + ".dfd", screenfiles::encode_field_list(s.canvas), pc::FileMode::text);
    if (!ok) {
        std::fprintf(stderr, "screenc: cannot write the files of %s in %s\n", s.name.c_str(), argv[2]);
        return 1;
    }
    return 0;
}
