# The real terminal: ncursesw for set-up, terminfo and keys; our own frame writer for
# every byte of the picture.
add_library(host STATIC
  ${CMAKE_CURRENT_LIST_DIR}/colour_depth.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cursor_motion.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fd_io.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frame_writer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/glyphs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/key_map.cpp
  ${CMAKE_CURRENT_LIST_DIR}/layout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/stream_host.cpp
  ${CMAKE_CURRENT_LIST_DIR}/terminal_host.cpp
  ${CMAKE_CURRENT_LIST_DIR}/terminal_run.cpp
  ${CMAKE_CURRENT_LIST_DIR}/terminal_type.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tty_guard.cpp
)
target_include_directories(host PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(host PUBLIC pc PRIVATE PkgConfig::NCURSESW)

add_executable(screendemo ${CMAKE_CURRENT_LIST_DIR}/screendemo.cpp)
target_link_libraries(screendemo PRIVATE host screen)
install(TARGETS screendemo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
