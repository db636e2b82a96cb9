// The programs' templates (export/templates/): each a program of its own that runs
// alone as a form without fields, and whose table lines the writers fill in. The
// build makes these strings of the files.
#pragma once

#include <string_view>

namespace exporter {

extern const std::string_view kPythonTemplate;  // form.py.in
extern const std::string_view kCTemplate;       // form.c.in

}  // namespace exporter
