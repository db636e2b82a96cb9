# Turns a program's template into a C++ source that holds it as a string:
#   cmake -DIN=form.py.in -DOUT=form.py.in.cpp -DNAME=kPythonTemplate -P embed.cmake
file(READ "${IN}" text)
string(FIND "${text}" ")template\"" end_mark)
if(NOT end_mark EQUAL -1)
  message(FATAL_ERROR "${IN} holds )template\", which would end the string early")
endif()
get_filename_component(source "${IN}" NAME)
file(WRITE "${OUT}"
     "// Made by the build from export/templates/${source}; edit that file.\n"
     "#include \"export/templates.h\"\n\n"
     "namespace exporter {\n\n"
     "constexpr std::string_view ${NAME} = R\"template(${text})template\";\n\n"
     "}  // namespace exporter\n")
