# The program does not load FFmpeg or libcurl when it starts: it opens them
# when the first movie, or the first HTTP client, needs them
# (platform/movie/ffmpeg_library.cpp, platform/http/curl_library.cpp).
# Run as: cmake -DPROGRAM=<kwal> -P libraries_not_at_start.cmake
file(GET_RUNTIME_DEPENDENCIES EXECUTABLES ${PROGRAM}
     RESOLVED_DEPENDENCIES_VAR resolved UNRESOLVED_DEPENDENCIES_VAR unresolved)
list(LENGTH resolved count)
if(count EQUAL 0)
  message(FATAL_ERROR "no libraries found for ${PROGRAM}")
endif()
foreach(library IN LISTS resolved unresolved)
  if(library MATCHES "lib(avformat|avcodec|avutil|swscale|swresample|curl)\\.so")
    message(FATAL_ERROR "${PROGRAM} loads ${library} at start")
  endif()
endforeach()
