# bind_keys: characters beyond ASCII put on keys of their own for the end-to-end tests' typing.
if(NOT MIRABO_WINDOWS)
  find_package(X11 REQUIRED)
  add_executable(bind_keys ${CMAKE_CURRENT_LIST_DIR}/bind_keys.cpp)
  target_link_libraries(bind_keys PRIVATE X11::X11)
endif()
