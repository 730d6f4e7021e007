# The sender program's command line: --help prints the usage on standard
# output and succeeds; an unknown option prints it on standard error and
# exits with status 2.
#   cmake -DNETKEY=<program> -P netkey_command_line.cmake
execute_process(COMMAND ${NETKEY} --help RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0 OR NOT out MATCHES "^usage: netkey" OR NOT err STREQUAL "")
  message(FATAL_ERROR "netkey --help: status ${status}, output:\n${out}\nerrors:\n${err}")
endif()
execute_process(COMMAND ${NETKEY} --bogus RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 2 OR NOT err MATCHES "usage: netkey" OR NOT out STREQUAL "")
  message(FATAL_ERROR "netkey --bogus: status ${status}, output:\n${out}\nerrors:\n${err}")
endif()
