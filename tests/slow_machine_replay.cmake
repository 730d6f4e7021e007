# Plays a replay twice, as it plays on any machine and as on a slow one
# (--slow-machine: frames of 20-40 ms, keys arriving several in one frame,
# late archive reads), and compares what the player met: the scenes, the
# enemies typed down, the keys judged and correct on each side, the routes
# and floors chosen, the results and game overs reached and the subtitles
# shown. Scores and clear times are left out: they follow the frames the
# keys arrived in.
#   cmake -DKWAL=<program> -DDATA=<data folder> -DWORK=<scratch folder> -DREPLAY=<replay file>
#         -DFRAMES=<frame steps> [-DSTAGE=<stage>] -DSEED=<seed> -P slow_machine_replay.cmake
set(stage_option)
if(DEFINED STAGE)
  set(stage_option --stage ${STAGE})
endif()
set(machine_plain "")
set(machine_slow --slow-machine ${SEED})
set(met_pattern
  "scene [0-9]+ \\([^)\n]*\\)|enemy [0-9]+ \\(kind [0-9]+\\) typed down by side [0-9]|side [0-9] leaves the stage: [0-9]+ keys judged, [0-9]+ correct|route selection: [^,\n]*|floor selection: [^\n]*|story result: chapter [0-9]+|story result of chapter [0-9]+ ends|drill result: stage [0-9]+|drill result of stage [0-9]+ ends|boss result: stage [0-9]+|boss result of stage [0-9]+ ends|game over: sides [0-9]+, stage [0-9]+|subtitle entry [0-9]+ of set [0-9]+")
foreach(machine plain slow)
  set(folder ${WORK}/${machine})
  file(REMOVE_RECURSE ${folder})
  file(MAKE_DIRECTORY ${folder})
  execute_process(
    COMMAND ${KWAL} --headless --draw-screenshots-only --unpaced --frames ${FRAMES} ${stage_option}
            --data-dir ${DATA} --user-dir ${folder}/user --replay ${REPLAY} ${machine_${machine}}
    OUTPUT_VARIABLE output ERROR_VARIABLE output RESULT_VARIABLE status)
  file(WRITE ${folder}/log.txt "${output}")
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the ${machine} run exited with status ${status}:\n${output}")
  endif()
  if(output MATCHES "KZ_ERROR")
    message(FATAL_ERROR "the ${machine} run met an error:\n${output}")
  endif()
  string(REGEX MATCHALL "${met_pattern}" met_${machine} "${output}")
  set(log_${machine} "${output}")
endforeach()

if(NOT met_plain MATCHES "result of|game over")
  message(FATAL_ERROR "the plain run reaches no result:\n${log_plain}")
endif()
# The slow machine must have been slow: draws skipped, keys held back and
# reads ended late.
if(NOT log_slow MATCHES "slow machine: ([0-9]+) frames, ([0-9]+) drawn, ([1-9][0-9]*) keyboard polls early, ([1-9][0-9]*) archive reads late")
  message(FATAL_ERROR "the slow run does not tell of a slow machine:\n${log_slow}")
endif()
if(NOT CMAKE_MATCH_2 LESS CMAKE_MATCH_1)
  message(FATAL_ERROR "the slow machine drew every frame: ${CMAKE_MATCH_0}")
endif()
message(STATUS "${CMAKE_MATCH_0}")
if(NOT met_plain STREQUAL met_slow)
  string(REPLACE ";" "\n  " plain_lines "${met_plain}")
  string(REPLACE ";" "\n  " slow_lines "${met_slow}")
  message(FATAL_ERROR "the slow machine met another game:\nplain:\n  ${plain_lines}\nslow:\n  ${slow_lines}")
endif()
list(LENGTH met_plain met_count)
message(STATUS "both machines met the same ${met_count} events")
