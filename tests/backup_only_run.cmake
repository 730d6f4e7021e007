# A per-user folder left with only the backup of the save file (a run killed
# after its damaged save was moved aside and before the new one was written):
# the next run loads the backup, says so, and writes the save file again
# without touching the backup; the run after it reads the save file.
#   cmake -DKWAL=<program> -DDATA=<data folder> -DWORK=<scratch folder> -P backup_only_run.cmake
set(user ${WORK}/user)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(run ${KWAL} --headless --unpaced --frames 60 --data-dir ${DATA} --user-dir ${user})

execute_process(COMMAND ${run} RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
if(NOT status EQUAL 0 OR NOT EXISTS ${user}/USER.BIN)
  message(FATAL_ERROR "the first run (status ${status}) wrote no save file")
endif()
file(RENAME ${user}/USER.BIN ${user}/USER.BIN.bak)
file(SHA256 ${user}/USER.BIN.bak backup)

execute_process(COMMAND ${run} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the run with only the backup exited with status ${status}:\n${out}")
endif()
if(NOT out MATCHES "the backup [^\n]*USER.BIN.bak is loaded in place of the save file")
  message(FATAL_ERROR "the run did not say that it loaded the backup:\n${out}")
endif()
if(NOT EXISTS ${user}/USER.BIN)
  message(FATAL_ERROR "the run did not write the save file again")
endif()
file(SHA256 ${user}/USER.BIN.bak backup_after)
if(NOT backup_after STREQUAL backup)
  message(FATAL_ERROR "the backup was replaced before a good save file existed")
endif()
# The save file written again is good: the next run reads it, not the backup.
execute_process(COMMAND ${run} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT status EQUAL 0 OR out MATCHES "the backup|cannot be used")
  message(FATAL_ERROR "the run after it (status ${status}) did not read the save file:\n${out}")
endif()
