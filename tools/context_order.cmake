# context_order: the order file of the dictionary's context ids (reading/context_order.txt).
if(NOT MIRABO_WINDOWS)
  add_executable(context_order ${CMAKE_CURRENT_LIST_DIR}/context_order.cpp)
  target_link_libraries(context_order PRIVATE mirabo_reading)
endif()
