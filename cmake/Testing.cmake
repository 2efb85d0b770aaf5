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

# The end-to-end scenarios' Wine prefix template and the desktops they pass on to each other.
set(MIRABO_E2E_TEMPLATE ${CMAKE_BINARY_DIR}/tests/e2e/prefix-template)
set(MIRABO_E2E_DESKTOPS ${CMAKE_BINARY_DIR}/tests/e2e/desktops)

# mirabo_gui_test(<name>): a Windows-side test program that shows windows, takes the foreground
# or registers hot keys runs on a desktop of its own (borrowed as the end-to-end scenarios borrow
# theirs), so that such programs run side by side without meeting each other's windows and keys.
function(mirabo_gui_test name)
  if(NOT CMAKE_CROSSCOMPILING)
    return()
  endif()
  find_program(MIRABO_BASH bash REQUIRED)
  set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR
    "${MIRABO_BASH};${CMAKE_SOURCE_DIR}/tests/e2e/on_desktop.sh")
  set_property(TEST ${name} APPEND PROPERTY FIXTURES_REQUIRED e2e_prefix e2e_desktops)
  set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT
    MIRABO_WINE_TEMPLATE=${MIRABO_E2E_TEMPLATE} MIRABO_E2E_DESKTOPS=${MIRABO_E2E_DESKTOPS}
    MIRABO_PROBE=${CMAKE_BINARY_DIR}/tests/e2e/mirabo_probe.exe)
endfunction()
