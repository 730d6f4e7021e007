# Plays the same replay of the first stage twice and compares the scores the
# story result reports: the typing clock must count the game's updates, not
# the real milliseconds each frame happened to take. The first run draws
# every frame, the second none (--draw-screenshots-only), so their frames
# take very different times. The run is as long as kwal_first_stage_typed's,
# which plays the same replay to its story result.
#   cmake -DKWAL=<program> -DDATA=<data folder> -DWORK=<scratch folder> -DREPLAY=<replay file> -P repeat_replay_score.cmake
set(drawing_first "")
set(drawing_second --draw-screenshots-only)
foreach(run first second)
  set(folder ${WORK}/${run})
  file(REMOVE_RECURSE ${folder})
  file(MAKE_DIRECTORY ${folder})
  execute_process(
    COMMAND ${KWAL} --headless ${drawing_${run}} --unpaced --frames 1600 --stage 1 --data-dir ${DATA} --user-dir ${folder}/user
            --replay ${REPLAY}
    OUTPUT_VARIABLE output ERROR_VARIABLE output RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the ${run} run exited with status ${status}:\n${output}")
  endif()
  string(REGEX MATCHALL "story result: chapter [0-9]+, row [0-9]+, score [0-9]+" results_${run} "${output}")
  if(NOT results_${run})
    message(FATAL_ERROR "the ${run} run reports no story result:\n${output}")
  endif()
endforeach()

if(NOT results_first STREQUAL results_second)
  message(FATAL_ERROR "the same replay scored differently: ${results_first} against ${results_second}")
endif()
message(STATUS "${results_first}")
