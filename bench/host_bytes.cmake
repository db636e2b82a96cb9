# Bytes the terminal host sends per key, beside ncursesw doing the same screen changes.
# Run bin/host_bytes; it starts both programs on pseudo-terminals itself.
if(NOT TARGET tp_pty)
  message(STATUS "No pseudo-terminal helper (it comes with the tests and libvterm): host_bytes is not built")
  return()
endif()
add_library(host_bytes_scene STATIC ${CMAKE_CURRENT_LIST_DIR}/host_bytes_scene.cpp)
target_include_directories(host_bytes_scene PUBLIC ${CMAKE_CURRENT_LIST_DIR})

add_executable(host_bytes_pc ${CMAKE_CURRENT_LIST_DIR}/host_bytes_pc.cpp)
target_link_libraries(host_bytes_pc PRIVATE host_bytes_scene host screen)

add_executable(host_bytes_curses ${CMAKE_CURRENT_LIST_DIR}/host_bytes_curses.cpp)
target_link_libraries(host_bytes_curses PRIVATE host_bytes_scene host pc PkgConfig::NCURSESW)

add_executable(host_bytes ${CMAKE_CURRENT_LIST_DIR}/host_bytes.cpp)
target_link_libraries(host_bytes PRIVATE tp_pty)
target_compile_definitions(host_bytes PRIVATE HOST_BYTES_PC="$<TARGET_FILE:host_bytes_pc>"
                                              HOST_BYTES_CURSES="$<TARGET_FILE:host_bytes_curses>")
add_dependencies(host_bytes host_bytes_pc host_bytes_curses)
