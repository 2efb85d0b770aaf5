# The Win32 shell is made of object libraries, one per subsystem folder, so that the executable
# and the Windows-side tests link exactly the same code in any order.

# mirabo_shell_library(<name> <sources>...): a subsystem's Win32 part.
function(mirabo_shell_library name)
  add_library(${name} OBJECT ${ARGN})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/res)
  target_link_libraries(${name} PUBLIC mirabo_engine)
  set_property(GLOBAL APPEND PROPERTY MIRABO_SHELL_LIBS ${name})
endfunction()

set(MIRABO_WIN32_LIBS comctl32 ole32 oleaut32 uuid gdi32 user32 shlwapi comdlg32 imm32 CACHE INTERNAL "")

# mirabo_link_shell(<target>): the whole shell, its portable libraries and the resources.
function(mirabo_link_shell target)
  get_property(libs GLOBAL PROPERTY MIRABO_SHELL_LIBS)
  get_property(core GLOBAL PROPERTY MIRABO_CORE_LIBS)
  target_link_libraries(${target} PRIVATE ${libs} mirabo_resources ${core} ${MIRABO_WIN32_LIBS})
endfunction()

# mirabo_core_library(<name>): registers a portable library for the shell to link.
function(mirabo_core_library name)
  set_property(GLOBAL APPEND PROPERTY MIRABO_CORE_LIBS ${name})
endfunction()

# mirabo_subsystem(<name> PORTABLE <sources>...): the folder's portable sources become the static
# library mirabo_<name>; in the Windows build every other .cpp of the folder is its Win32 part,
# the object library mirabo_<name>_win.
function(mirabo_subsystem name)
  cmake_parse_arguments(S "" "" "PORTABLE;LIBS" ${ARGN})
  if(S_PORTABLE)
    add_library(mirabo_${name} STATIC ${S_PORTABLE})
    target_include_directories(mirabo_${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(mirabo_${name} PUBLIC mirabo_engine ${S_LIBS})
    mirabo_core_library(mirabo_${name})
  endif()
  if(MIRABO_WINDOWS)
    file(GLOB all CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    set(shell ${all})
    foreach(p ${S_PORTABLE})
      list(REMOVE_ITEM shell ${CMAKE_CURRENT_SOURCE_DIR}/${p})
    endforeach()
    if(shell)
      mirabo_shell_library(mirabo_${name}_win ${shell})
      if(S_PORTABLE)
        target_link_libraries(mirabo_${name}_win PUBLIC mirabo_${name})
      endif()
    endif()
  endif()
endfunction()
