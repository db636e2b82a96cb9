# How long vrmexport takes to make the html and png of a full screen.
if(TARGET export)
  add_executable(export_speed ${CMAKE_CURRENT_LIST_DIR}/export_speed.cpp)
  target_link_libraries(export_speed PRIVATE export)
endif()
