# Console driver throughput beside libvterm's. The driver's sources are compiled in
# with optimisation, so the figures do not depend on the build type; libvterm is the
# system's (optimised) library.
pkg_check_modules(TP_BENCH_VTERM IMPORTED_TARGET vterm)
if(TP_BENCH_VTERM_FOUND)
  add_executable(console_throughput
    ${CMAKE_CURRENT_LIST_DIR}/console_throughput.cpp
    ${PROJECT_SOURCE_DIR}/pc/charset.cpp
    ${PROJECT_SOURCE_DIR}/pc/console.cpp
    ${PROJECT_SOURCE_DIR}/pc/console_core.cpp
    ${PROJECT_SOURCE_DIR}/pc/nearest_glyph.cpp
    ${PROJECT_SOURCE_DIR}/pc/palette.cpp
    ${PROJECT_SOURCE_DIR}/pc/text_buffer.cpp
    ${PROJECT_SOURCE_DIR}/pc/video.cpp
    ${PROJECT_SOURCE_DIR}/pc/memory.cpp
    ${PROJECT_SOURCE_DIR}/screen/colours.cpp)
  target_include_directories(console_throughput PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_options(console_throughput PRIVATE -O2 -g)
  target_link_libraries(console_throughput PRIVATE PkgConfig::TP_BENCH_VTERM)
else()
  message(STATUS "libvterm not found: console_throughput is not built")
endif()

