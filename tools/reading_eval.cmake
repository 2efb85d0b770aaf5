# reading_eval: scores the reading engine on the hand-checked set in tests/reading/eval.
if(NOT MIRABO_WINDOWS)
  add_library(reading_eval_score STATIC ${CMAKE_CURRENT_LIST_DIR}/reading_eval_score.cpp)
  target_include_directories(reading_eval_score PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(reading_eval_score PUBLIC mirabo_reading)
  add_executable(reading_eval ${CMAKE_CURRENT_LIST_DIR}/reading_eval.cpp)
  target_link_libraries(reading_eval PRIVATE reading_eval_score mirabo_reading)
  target_compile_definitions(reading_eval PRIVATE
    MIRABO_DEFAULT_DICTIONARY="${CMAKE_BINARY_DIR}/app/MiraboClient.dic")
endif()
