# drill: the drill the program would prepare, from a WeakKeys.bin, the dictionary and documents.
if(NOT MIRABO_WINDOWS)
  add_executable(drill ${CMAKE_CURRENT_LIST_DIR}/drill.cpp)
  target_link_libraries(drill PRIVATE mirabo_drill)
endif()
