# Runs the game headless under a file-size limit smaller than its save: the
# save (written at the first scene change) cannot be written, and the game
# keeps running. As it ends it says so in one line on standard error, naming
# the save file and why, and exits with status 4 instead of 0.
#   cmake -DKWAL=<program> -DDATA=<data folder> -DWORK=<scratch folder> -P lost_save_run.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/user)
# 1 MiB in bash's blocks of 1024 bytes; the sealed save is about 2.6 MB.
execute_process(
  COMMAND bash -c "ulimit -f 1024 && exec \"$@\"" lost-save
          ${KWAL} --headless --unpaced --frames 300 --data-dir ${DATA} --user-dir ${WORK}/user
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT status EQUAL 4)
  message(FATAL_ERROR "the run whose save could not be written exited with status ${status}:\n${out}")
endif()
string(REGEX MATCHALL "kwal error: the save file [^\n]*" lines "${out}")
list(LENGTH lines count)
if(NOT count EQUAL 1 OR NOT lines MATCHES "USER\\.BIN could not be written \\(File too large\\)")
  message(FATAL_ERROR "the lost save was not told in one line naming the file and why:\n${out}")
endif()
message(STATUS "${lines}")
if(EXISTS ${WORK}/user/USER.BIN)
  message(FATAL_ERROR "a save was written past the limit")
endif()
