# Runs the same headless, unpaced command twice and compares the pictures it
# saves byte for byte: loads must end at the same frames whatever the speed
# of the machine, or the boot, the scene changes and every golden drift.
#   cmake -DKWAL=<program> -DDATA=<data folder> -DWORK=<scratch folder> -P repeat_headless_run.cmake
# The frames cover the boot, its first scene change and the second one.
set(frames 2 8 14 40 95 150)
set(last_frame 160)

foreach(run first second)
  set(folder ${WORK}/${run})
  file(REMOVE_RECURSE ${folder})
  file(MAKE_DIRECTORY ${folder})
  set(screenshots)
  foreach(frame ${frames})
    list(APPEND screenshots --screenshot ${frame}:${folder}/frame-${frame}.png)
  endforeach()
  execute_process(
    COMMAND ${KWAL} --headless --unpaced --frames ${last_frame} --data-dir ${DATA} --user-dir ${folder}/user
            ${screenshots}
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the ${run} run exited with status ${status}")
  endif()
endforeach()

foreach(frame ${frames})
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/first/frame-${frame}.png
                          ${WORK}/second/frame-${frame}.png RESULT_VARIABLE different)
  if(different)
    message(FATAL_ERROR "frame ${frame} differs between two runs of the same command")
  endif()
endforeach()
