enable_testing()

if(MIRABO_WINDOWS AND CMAKE_CROSSCOMPILING)
  # GoogleTest from Debian's source package, compiled by the cross compiler.
  set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  # Third-party code is not held to our warning flags; nor optimised fully, which would only
  # lengthen every build on a fresh machine.
  foreach(t gtest gtest_main gmock gmock_main)
    target_compile_options(${t} PRIVATE -w -O1)
  endforeach()
elseif(MIRABO_WINDOWS)
  find_package(GTest REQUIRED)
else()
  find_package(GTest REQUIRED)
  if(MIRABO_BENCHMARKS)
    find_package(benchmark REQUIRED)
  endif()
endif()

# mirabo_test(<name> SOURCES ... LIBS ...): one GoogleTest program. Natively every test case is
# its own ctest entry; under Wine the whole program is one entry, since each start costs a Wine
# process start.
function(mirabo_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  # The tests' own code is built unoptimised, for build time (its assertion macros are most of
  # a fresh build); the code under test keeps its tree's optimisation and sanitizers.
  if(NOT MSVC)
    target_compile_options(${name} PRIVATE -O0)
  endif()
  if(TARGET GTest::gtest_main)
    target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest_main GTest::gmock)
  else()
    target_link_libraries(${name} PRIVATE ${T_LIBS} gtest_main gmock)
  endif()
  if(CMAKE_CROSSCOMPILING)
    add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY $<TARGET_FILE_DIR:${name}>)
  else()
    include(GoogleTest)
    gtest_discover_tests(${name} WORKING_DIRECTORY $<TARGET_FILE_DIR:${name}> DISCOVERY_TIMEOUT 60)
  endif()
endfunction()
