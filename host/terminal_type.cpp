/*
 * Asks terminfo for the given type and drops the loaded entry at once; a null, empty or unknown
 * type gives "ansi".
 */
#include "host/terminal_type.h"

#include <curses.h>
#include <term.h>

namespace host {

std::string terminal_type(const char* term_env, int fd) {
    if (term_env != nullptr && *term_env != '\0') {
        int err = 0;
        if (setupterm(term_env, fd, &err) == OK) {
            TERMINAL* probe = cur_term;
            // Detached first, so that cur_term is not left pointing at the freed entry.
            set_curterm(nullptr);
            del_curterm(probe);
            return term_env;
        }
    }
    return "ansi";
}

}  // namespace host
