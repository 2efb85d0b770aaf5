# Every library owns the headers of its part of the source tree and may include only those and
# the headers of the libraries it links, directly or not. For each library every other project
# header is shadowed by a header of the same path that stops the compilation, in an include
# folder searched before the source root and seen by that library's own sources only. Headers
# that no library owns (res/) are open to all.

# mirabo_own_headers(<library> <header>...): headers given relative to the source root. The
# library need not exist in this build: its headers are then shadowed for every library.
function(mirabo_own_headers library)
  set_property(GLOBAL APPEND PROPERTY MIRABO_LAYER_OWNERS ${library})
  set_property(GLOBAL APPEND PROPERTY MIRABO_LAYER_HEADERS_${library} ${ARGN})
endfunction()

# The library and every project library it links, directly or not.
function(mirabo_linked_closure library out)
  set(seen "")
  set(todo ${library})
  while(todo)
    list(POP_FRONT todo t)
    if(t IN_LIST seen OR NOT TARGET ${t})
      continue()
    endif()
    list(APPEND seen ${t})
    get_target_property(linked ${t} LINK_LIBRARIES)
    if(linked)
      list(APPEND todo ${linked})
    endif()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

# Called once every library is defined: writes the shadowing headers and adds their folders.
function(mirabo_guard_layers)
  get_property(owners GLOBAL PROPERTY MIRABO_LAYER_OWNERS)
  list(REMOVE_DUPLICATES owners)
  set(every "")
  foreach(owner ${owners})
    get_property(headers GLOBAL PROPERTY MIRABO_LAYER_HEADERS_${owner})
    list(APPEND every ${headers})
  endforeach()
  set(root ${CMAKE_BINARY_DIR}/layers)
  file(REMOVE_RECURSE ${root})
  foreach(owner ${owners})
    if(NOT TARGET ${owner})
      continue()
    endif()
    mirabo_linked_closure(${owner} below)
    set(shadowed ${every})
    foreach(t ${below})
      get_property(headers GLOBAL PROPERTY MIRABO_LAYER_HEADERS_${t})
      if(headers)
        list(REMOVE_ITEM shadowed ${headers})
      endif()
    endforeach()
    foreach(header ${shadowed})
      file(WRITE ${root}/${owner}/${header}
           "#error \"layer violation: ${owner} does not link the library of ${header}\"\n")
    endforeach()
    file(MAKE_DIRECTORY ${root}/${owner})
    target_include_directories(${owner} BEFORE PRIVATE ${root}/${owner})
  endforeach()
endfunction()
