# Runs typing-trace (with ARGS, if given) on INPUT and compares its output with EXPECTED, byte for byte.
execute_process(COMMAND ${TOOL} ${ARGS} INPUT_FILE ${INPUT} OUTPUT_VARIABLE actual RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "typing-trace failed (${rc}) on ${INPUT}")
endif()
file(READ ${EXPECTED} expected)
if(NOT actual STREQUAL expected)
  message(FATAL_ERROR "typing-trace output differs from ${EXPECTED}:\n${actual}")
endif()
