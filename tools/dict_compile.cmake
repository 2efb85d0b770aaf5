# dict_compile: IPADIC's source files to the reading dictionary (run by reading/CMakeLists.txt).
if(MIRABO_BUILD_HOST_TOOLS)
  # It checks what it writes with the program's own loader.
  if(WIN32)
    set(dict_compile_mapping ${CMAKE_SOURCE_DIR}/reading/mapped_file_win.cpp)
  else()
    set(dict_compile_mapping ${CMAKE_SOURCE_DIR}/reading/mapped_file_posix.cpp)
  endif()
  add_executable(dict_compile ${CMAKE_CURRENT_LIST_DIR}/dict_compile.cpp
    ${CMAKE_SOURCE_DIR}/engine/utf.cpp ${CMAKE_SOURCE_DIR}/reading/reading_dictionary.cpp
    ${dict_compile_mapping})
  target_include_directories(dict_compile PRIVATE ${CMAKE_SOURCE_DIR})
endif()
