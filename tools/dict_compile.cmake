# dict_compile: IPADIC's source files to the reading dictionary (run by reading/CMakeLists.txt).
if(MIRABO_BUILD_HOST_TOOLS)
  add_executable(dict_compile ${CMAKE_CURRENT_LIST_DIR}/dict_compile.cpp
    ${CMAKE_SOURCE_DIR}/engine/utf.cpp)
  target_include_directories(dict_compile PRIVATE ${CMAKE_SOURCE_DIR})
endif()
