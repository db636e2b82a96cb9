/*
 * Loads a terminfo entry by type and expands its strings through tputs, whose callback gathers the
 * bytes in the string tputs_out points at.
 */
#include "host/terminfo_string.h"

#include <curses.h>
#include <term.h>

namespace host {

namespace {

std::string* tputs_out = nullptr;  // tputs hands its bytes to a function of one int

int append_to_tputs_out(int c) {
    tputs_out->push_back(static_cast<char>(c));
    return c;
}

}  // namespace

bool load_terminfo(const std::string& type, int fd) {
    int error = 0;
    return setupterm(type.c_str(), fd, &error) == OK;
}

void unload_terminfo() { del_curterm(cur_term); }

std::string terminfo_string(const char* name) {
    const char* s = tigetstr(name);
    // tigetstr gives null for a capability the terminal lacks and -1 for a name that is no string
    // capability.
    if (s == nullptr || s == reinterpret_cast<const char*>(-1)) return {};
    std::string out;
    tputs_out = &out;
    tputs(s, 1, append_to_tputs_out);
    tputs_out = nullptr;
    return out;
}

}  // namespace host
