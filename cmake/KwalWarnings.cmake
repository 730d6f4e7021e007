# Warning and sanitizer flags shared by every target of the project.
add_library(kwal_build_flags INTERFACE)
target_compile_options(kwal_build_flags INTERFACE
  -Wall -Wextra -Wno-unused-parameter -Wno-missing-field-initializers)
target_compile_definitions(kwal_build_flags INTERFACE
  KWAL_SEAL_CIPHER_KEY_HEX="${KWAL_SEAL_CIPHER_KEY}"
  KWAL_SEAL_COUNTER_KEY_HEX="${KWAL_SEAL_COUNTER_KEY}")

# Every test run tells LeakSanitizer which third-party libraries' leaks to
# leave out (an ENVIRONMENT_MODIFICATION entry of the tests, which unlike a
# list survives the test discovery of GoogleTest). It also keeps the
# sanitizer from tracking the dynamic TLS of loaded libraries: a driver
# library unloaded before exit leaves a stale block there, and the leak
# scan at exit crashed on it ("Tracer caught signal 11") after tests had
# passed; heap leaks are found as before.
set(KWAL_TEST_LSAN_OPTIONS
    "LSAN_OPTIONS=set:suppressions=${PROJECT_SOURCE_DIR}/tests/lsan_suppressions.txt:intercept_tls_get_addr=0")
# The tests that ctest runs directly (shards, whole-program runs) also keep a
# smaller quarantine of freed blocks: a whole-program run frees megabytes a
# frame, and AddressSanitizer's default 256 MB quarantine made it churn
# through that much more memory for each run; 64 MB still holds many frames
# of freed blocks for use-after-free reports.
set(KWAL_TEST_SANITIZER_OPTIONS
    "${KWAL_TEST_LSAN_OPTIONS};ASAN_OPTIONS=string_append::quarantine_size_mb=64")

# The sanitized programs are large: lld links them several times faster than
# the system linker, which matters most on a runner with few cores.
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  find_program(KWAL_LLD NAMES ld.lld)
  if(KWAL_LLD)
    add_link_options(-fuse-ld=lld)
  endif()
endif()

# A program records only the shared libraries it calls: the test programs
# that link the data generator's writers would otherwise load FFmpeg and the
# hundred libraries below it at every start, though only the movie writer's
# tests call it, and each test is a process of its own.
add_link_options(-Wl,--as-needed)

if(KWAL_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

if(KWAL_BUILD_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "KWAL_BUILD_FUZZ needs clang (libFuzzer)")
  endif()
  # Coverage instrumentation for the fuzz targets; the libraries carry it too.
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
