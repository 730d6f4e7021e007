# Runs one fuzz target over its seeds for a fixed number of inputs.
file(MAKE_DIRECTORY ${SEEDS})
set(corpora ${SEEDS})
if(EXISTS ${SOURCE_SEEDS})
  list(APPEND corpora ${SOURCE_SEEDS})
endif()
execute_process(COMMAND ${FUZZER} -runs=${RUNS} -seed=1 -max_len=65536 ${corpora}
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "fuzzer ${FUZZER} failed (${result})")
endif()
