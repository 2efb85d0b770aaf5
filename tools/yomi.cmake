# yomi: the reading engine on the command line, for the oracle tests and for trying it out.
if(NOT MIRABO_WINDOWS)
  add_executable(yomi ${CMAKE_CURRENT_LIST_DIR}/yomi.cpp)
  target_link_libraries(yomi PRIVATE mirabo_reading)
  target_compile_definitions(yomi PRIVATE
    MIRABO_DEFAULT_DICTIONARY="${CMAKE_BINARY_DIR}/app/MiraboClient.dic")
endif()
