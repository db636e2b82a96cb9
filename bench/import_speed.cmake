# How long vrmimport takes to read a picture of 2 MiB, on inputs of every kind and on
# screens of 80 columns and of as many as a SAUCE record may ask (65535).
if(TARGET import)
  add_executable(import_speed ${CMAKE_CURRENT_LIST_DIR}/import_speed.cpp)
  target_link_libraries(import_speed PRIVATE import)
endif()
