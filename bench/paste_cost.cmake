# The cost of a paste of 100,000 characters from the terminal: decoding, writing the
# cells, the frame after it; and on a pseudo-terminal, sent to the painter whole.
if(NOT TARGET tp_pty)
  message(STATUS "No pseudo-terminal helper: paste_cost is not built")
  return()
endif()
add_executable(paste_cost ${CMAKE_CURRENT_LIST_DIR}/paste_cost.cpp)
target_link_libraries(paste_cost PRIVATE painter_lib host_scripted host tp_pty)
target_compile_definitions(paste_cost PRIVATE PASTE_COST_PAINTER="$<TARGET_FILE:painter>" PASTE_COST_DATA="${TP_DATA_BUILD_DIR}")
add_dependencies(paste_cost painter screens)
