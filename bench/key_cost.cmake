# Instructions per key under callgrind: the painter beside ncursesw replaying the same
# screens. Run bin/key_cost; it starts every program on pseudo-terminals itself.
if(NOT TARGET tp_pty OR NOT TARGET console_throughput)
  message(STATUS "No pseudo-terminal helper or libvterm: key_cost is not built")
  return()
endif()
add_library(key_cost_frames STATIC ${CMAKE_CURRENT_LIST_DIR}/key_cost_frames.cpp)
target_include_directories(key_cost_frames PUBLIC ${CMAKE_CURRENT_LIST_DIR} ${PROJECT_SOURCE_DIR})

add_executable(key_cost_curses ${CMAKE_CURRENT_LIST_DIR}/key_cost_curses.cpp)
target_link_libraries(key_cost_curses PRIVATE key_cost_frames host pc PkgConfig::NCURSESW)

add_executable(key_cost ${CMAKE_CURRENT_LIST_DIR}/key_cost.cpp ${CMAKE_CURRENT_LIST_DIR}/key_cost_session.cpp)
target_link_libraries(key_cost PRIVATE key_cost_frames painter_lib host_scripted tp_pty)
target_compile_definitions(key_cost PRIVATE KEY_COST_PAINTER="$<TARGET_FILE:painter>"
                                            KEY_COST_CURSES="$<TARGET_FILE:key_cost_curses>"
                                            KEY_COST_CONSOLE="$<TARGET_FILE:console_throughput>"
                                            KEY_COST_DATA="${TP_DATA_BUILD_DIR}")
add_dependencies(key_cost painter key_cost_curses console_throughput screens)
