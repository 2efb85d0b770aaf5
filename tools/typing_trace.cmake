# typing-trace: types keys into one line and prints what the engine says, as JSON (native only).
if(NOT MIRABO_WINDOWS)
  add_executable(typing-trace ${CMAKE_CURRENT_LIST_DIR}/typing_trace.cpp)
  target_link_libraries(typing-trace PRIVATE mirabo_engine)
endif()
