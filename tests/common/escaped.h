// Bytes as readable text, for the message of a failed check: ESC as \e, CR \r, LF \n
// and a line break after it (so that whole files compare line by line), TAB \t, BS \b,
// a backslash doubled, every other byte below 20h or from 7Fh up as \xHH. Two byte
// strings differ exactly when their escaped texts do.
#pragma once

#include <string>
#include <string_view>

namespace testsupport {

std::string escaped(std::string_view bytes);

}  // namespace testsupport
