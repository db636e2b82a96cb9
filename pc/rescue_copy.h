// A copy of unsaved work that an unexpected end of the program writes beside the
// work's own files, never over a file that exists: STEM.SUFFIX, or else the first of
// STEM.1.SUFFIX .. STEM.9.SUFFIX not yet taken. Where the work is cannot take it (a
// folder without the right to write, a full disk, every name taken), the same names
// go into the user's state folder, $XDG_STATE_HOME/textpainter or else
// ~/.local/state/textpainter, made when missing. The bytes come from a function of the
// program that only copies what it keeps ready, so that a signal handler may call it;
// the names and the line that says where the copy went are made beforehand, in fixed
// storage, and the file is written with open, write and close alone. The ending
// signals (host/ending_signals.h) and the end of host::run_main write it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace pc {

inline constexpr std::size_t kRescueBytesMax = 8192;

// Fills out with the copy's bytes and gives their number; 0 when nothing is unsaved.
// Async-signal-safe.
using RescueFill = std::size_t (*)(std::span<std::uint8_t> out) noexcept;

// The state folder of the variables' values (nullptr when unset): "" when neither is
// an absolute folder.
std::string rescue_state_folder(const char* xdg_state_home, const char* home);

// The bytes of a second file that goes with the copy, kept ready where they stay
// unchanged while an end reads them; none when empty. Async-signal-safe.
using RescueCompanion = std::span<const std::uint8_t> (*)() noexcept;

// From now on an end of the program writes what fill gives. `what` begins the line
// on the standard error output that says where ("painter: the design"). With a
// companion, what it gives goes beside the copy under the copy's name with the other
// suffix (STEM.fields beside STEM.vrm, STEM.2.fields beside STEM.2.vrm), a name that
// no file has either. False, and nothing kept, when the names are too long for the
// storage.
bool keep_rescue_copy(std::string_view stem, std::string_view suffix, std::string_view what, RescueFill fill,
                      std::string_view companion_suffix = {}, RescueCompanion companion = nullptr);

// Nothing to write at the end: the program ends as its user asked.
void drop_rescue_copy();

// Async-signal-safe, and done once, with every signal held off: writes the copy when
// one is kept and fill gives bytes. A file that cannot be written whole is removed
// again.
void write_rescue_copy() noexcept;

// Async-signal-safe, and said once: after write_rescue_copy, the line on fd that says
// where the copy went (and, in the state folder, why not beside the work), or why it
// could not be written in either place; nothing when no copy was due.
void report_rescue_copy(int fd) noexcept;

// The file write_rescue_copy made, or the empty text; and its companion.
std::string rescue_copy_written();
std::string rescue_companion_written();

}  // namespace pc
