# The Win32 part is made of object libraries, one per folder, so that the executable and the
# Windows-side tests link exactly the same code in any order.

# mirabo_shell_library(<name> <sources>...): a folder's Win32 part.
function(mirabo_shell_library name)
  add_library(${name} OBJECT ${ARGN})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/res)
  target_link_libraries(${name} PUBLIC mirabo_engine)
  set_property(GLOBAL APPEND PROPERTY MIRABO_SHELL_LIBS ${name})
endfunction()

set(MIRABO_WIN32_LIBS comctl32 ole32 oleaut32 uuid gdi32 user32 shlwapi comdlg32 imm32 CACHE INTERNAL "")

# mirabo_link_shell(<target>): the whole Win32 part, its portable libraries and the resources.
function(mirabo_link_shell target)
  get_property(libs GLOBAL PROPERTY MIRABO_SHELL_LIBS)
  get_property(core GLOBAL PROPERTY MIRABO_CORE_LIBS)
  target_link_libraries(${target} PRIVATE ${libs} mirabo_resources ${core} ${MIRABO_WIN32_LIBS})
endfunction()

# mirabo_core_library(<name>): registers a portable library for the Win32 part to link.
function(mirabo_core_library name)
  set_property(GLOBAL APPEND PROPERTY MIRABO_CORE_LIBS ${name})
endfunction()

# mirabo_subsystem(<name> PORTABLE <sources>... LIBS <libs>... WIN_LIBS <libs>...): the folder's
# portable sources become the static library mirabo_<name>, linking LIBS; in the Windows build
# every other .cpp of the folder is its Win32 part, the object library mirabo_<name>_win, linking
# mirabo_<name> and WIN_LIBS. The headers of the Win32 sources (x.h and x_ids.h beside x.cpp)
# belong to the Win32 part, the folder's other headers to the portable library.
function(mirabo_subsystem name)
  cmake_parse_arguments(S "" "" "PORTABLE;LIBS;WIN_LIBS" ${ARGN})
  file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  file(GLOB all CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB headers RELATIVE ${CMAKE_SOURCE_DIR} CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  set(shell ${all})
  foreach(p ${S_PORTABLE})
    list(REMOVE_ITEM shell ${CMAKE_CURRENT_SOURCE_DIR}/${p})
  endforeach()
  if(S_PORTABLE)
    set(shell_headers "")
    foreach(source ${shell})
      get_filename_component(stem ${source} NAME_WE)
      list(APPEND shell_headers ${folder}/${stem}.h ${folder}/${stem}_ids.h)
    endforeach()
    set(portable_headers ${headers})
    list(REMOVE_ITEM portable_headers ${shell_headers})
    list(REMOVE_ITEM headers ${portable_headers})
    mirabo_own_headers(mirabo_${name} ${portable_headers})
  endif()
  mirabo_own_headers(mirabo_${name}_win ${headers})

  if(S_PORTABLE)
    add_library(mirabo_${name} STATIC ${S_PORTABLE})
    target_include_directories(mirabo_${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(mirabo_${name} PUBLIC mirabo_engine ${S_LIBS})
    mirabo_core_library(mirabo_${name})
  endif()
  if(MIRABO_WINDOWS AND shell)
    mirabo_shell_library(mirabo_${name}_win ${shell})
    if(S_PORTABLE)
      target_link_libraries(mirabo_${name}_win PUBLIC mirabo_${name})
    endif()
    target_link_libraries(mirabo_${name}_win PUBLIC ${S_WIN_LIBS})
  endif()
endfunction()
