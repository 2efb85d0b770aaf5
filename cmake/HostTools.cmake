# Generators (kana-romaji table, reading dictionary) run on the build machine. A native build
# builds them itself; a cross build takes them from a native build tree (MIRABO_HOST_TOOLS_DIR).
if(CMAKE_CROSSCOMPILING)
  set(MIRABO_HOST_TOOLS_DIR "" CACHE PATH "Folder holding the native build's generator programs")
  if(NOT MIRABO_HOST_TOOLS_DIR)
    message(FATAL_ERROR "A cross build needs -DMIRABO_HOST_TOOLS_DIR=<native build>/tools")
  endif()
  set(MIRABO_BUILD_HOST_TOOLS OFF)
else()
  set(MIRABO_BUILD_HOST_TOOLS ON)
endif()

# mirabo_host_tool(<var> <name>): <var> becomes something add_custom_command can run.
function(mirabo_host_tool var name)
  if(MIRABO_BUILD_HOST_TOOLS)
    set(${var} $<TARGET_FILE:${name}> PARENT_SCOPE)
  else()
    set(${var} ${MIRABO_HOST_TOOLS_DIR}/${name} PARENT_SCOPE)
  endif()
endfunction()
