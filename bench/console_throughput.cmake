# The console_test round trip needs the colour conversions of screen/.
# TODO(tests/pc owner): add `screen` to LIBS in tests/pc/CMakeLists.txt and drop this.
if(TARGET pc_test AND TARGET screen)
  target_link_libraries(pc_test PRIVATE screen)
endif()
