# Runs scripts/check-layering on a small tree with an upward include and an
# upward link planted in it: the check must fail and name both, and pass the
# same tree's downward include.
#   cmake -DCHECK=<scripts/check-layering> -DTREE=<planted tree> -P check_layering_catches.cmake
execute_process(COMMAND ${CHECK} ${TREE} OUTPUT_VARIABLE output ERROR_VARIABLE output RESULT_VARIABLE status)
if(NOT status EQUAL 1)
  message(FATAL_ERROR "the check exited with status ${status}, not 1:\n${output}")
endif()
foreach(expected "src/engine/clock.cpp:3: engine includes stage/" "kwal_engine links kwal_stage"
                 "2 offence(s)")
  string(FIND "${output}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the check does not report \"${expected}\":\n${output}")
  endif()
endforeach()
message(STATUS "${output}")
