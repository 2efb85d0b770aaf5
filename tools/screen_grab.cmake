# screen_grab: the end-to-end tests' screenshots, run on the build machine beside Wine.
if(NOT MIRABO_WINDOWS)
  find_package(X11 REQUIRED)
  add_executable(screen_grab ${CMAKE_CURRENT_LIST_DIR}/screen_grab.cpp)
  target_link_libraries(screen_grab PRIVATE X11::X11)
endif()
