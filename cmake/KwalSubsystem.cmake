# Precompiled headers: the standard-library headers (and, for the test
# programs, GoogleTest's) are parsed once per build instead of once per
# source. Only outside headers go into them: a project header there would let
# a library see the headers of the libraries above it without including them.
# Without the option every source parses its own includes, as a check that
# each source includes what it uses.
option(KWAL_PRECOMPILE_HEADERS "Precompile the standard-library and GoogleTest headers" ON)
set(KWAL_PRECOMPILED_STD_HEADERS
  <algorithm> <array> <chrono> <cmath> <cstddef> <cstdint> <cstdio> <cstdlib> <cstring>
  <filesystem> <fstream> <functional> <map> <memory> <optional> <set> <span> <string>
  <string_view> <utility> <vector>)

if(KWAL_PRECOMPILE_HEADERS)
  # The header's timestamps stay out of it, so a compiler cache can keep it.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    add_compile_options("SHELL:-Xclang -fno-pch-timestamp")
  endif()
  # ccache caches the sources that use a precompiled header only with this
  # sloppiness; it is set here so that every way of starting a build has it.
  if(CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache$")
    set(kwal_sloppiness pch_defines,time_macros)
    if(DEFINED ENV{CCACHE_SLOPPINESS})
      string(PREPEND kwal_sloppiness "$ENV{CCACHE_SLOPPINESS},")
    endif()
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_SLOPPINESS=${kwal_sloppiness} ${CMAKE_CXX_COMPILER_LAUNCHER})
  endif()
endif()

# kwal_precompile_headers(<target> <group> [<header>...])
# The first target of a group (the libraries, the test programs) compiles the
# group's precompiled header; the others reuse it, so it is built once. The
# targets of a group are compiled with the same options.
function(kwal_precompile_headers target group)
  if(NOT KWAL_PRECOMPILE_HEADERS)
    return()
  endif()
  get_property(owner GLOBAL PROPERTY KWAL_PCH_OWNER_${group})
  if(owner)
    target_precompile_headers(${target} REUSE_FROM ${owner})
  else()
    target_precompile_headers(${target} PRIVATE ${KWAL_PRECOMPILED_STD_HEADERS} ${ARGN})
    set_property(GLOBAL PROPERTY KWAL_PCH_OWNER_${group} ${target})
  endif()
endfunction()

# kwal_add_subsystem(<name> [DEPS <lib>...])
# One static library per subsystem, made of every .cpp file in src/<name>/.
# Headers are included from src/ ("engine/task_heap.h").
function(kwal_add_subsystem name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${name}/*.cpp)
  if(NOT sources)
    set(sources ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(kwal_${name} STATIC ${sources})
  target_include_directories(kwal_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(kwal_${name} PUBLIC kwal_build_flags ${ARG_DEPS})
  kwal_precompile_headers(kwal_${name} libraries)
endfunction()

# kwal_test_compile_settings(<target>)
# How the test programs and their shared helpers are compiled.
function(kwal_test_compile_settings target)
  target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  # Test bodies are compiled without optimisation: their GoogleTest expansions
  # took most of the sanitizer build's time at -O2, and the libraries they test
  # keep the build type's optimisation.
  target_compile_options(${target} PRIVATE -O0)
  target_compile_definitions(${target} PRIVATE
    KWAL_TEST_DATA_DIR="${PROJECT_BINARY_DIR}/data"
    KWAL_TEST_SOURCE_DIR="${PROJECT_SOURCE_DIR}/tests"
    KWAL_TEST_BINARY_DIR="${PROJECT_BINARY_DIR}")
  kwal_precompile_headers(${target} test_programs <gmock/gmock.h> <gtest/gtest.h>)
endfunction()

# The helpers of tests/support/, compiled once for every test program.
function(kwal_add_test_support)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/support/*.cpp)
  add_library(kwal_test_support OBJECT ${sources})
  kwal_test_compile_settings(kwal_test_support)
  target_link_libraries(kwal_test_support PRIVATE kwal_platform GTest::gtest GTest::gmock)
  # Once every test program has its sources, the ones that several programs
  # compile are compiled once.
  cmake_language(DEFER CALL kwal_share_repeated_test_sources)
endfunction()

# kwal_add_test_suite(<name> [DEPS <lib>...])
# One GoogleTest program per test folder, made of every *_test.cpp in it.
function(kwal_add_test_suite name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${name}/*_test.cpp)
  if(NOT sources)
    return()
  endif()
  if(NOT TARGET kwal_test_support)
    kwal_add_test_support()
  endif()
  file(GLOB_RECURSE helpers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${name}/*_fixture.cpp)
  add_executable(${name}_tests ${sources} ${helpers})
  kwal_test_compile_settings(${name}_tests)
  target_link_libraries(${name}_tests PRIVATE ${ARG_DEPS} kwal_test_support
                        GTest::gtest GTest::gmock GTest::gtest_main)
  set_property(GLOBAL APPEND PROPERTY KWAL_TEST_PROGRAMS ${name}_tests)
  add_dependencies(${name}_tests demo_data)
  if(KWAL_TEST_EACH_ALONE)
    gtest_discover_tests(${name}_tests
      WORKING_DIRECTORY ${PROJECT_BINARY_DIR}
      PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy" ENVIRONMENT_MODIFICATION "${KWAL_TEST_LSAN_OPTIONS}"
      DISCOVERY_TIMEOUT 60)
  else()
    kwal_add_test_shards(${name})
  endif()
endfunction()

# How a test program's tests become ctest entries. A test process costs about
# a second before its first test runs (the sanitizers' set-up, a hundred
# libraries loaded, the leak scan at exit), more than most tests themselves:
# so by default each program runs as a few shards, each a share of its tests
# in one process, which also keeps every test apart from whatever tests run
# before it. With the option on, every test runs alone in a process of its
# own instead (`scripts/test --each-alone`), and the suites that share the
# most global state run once more whole in one process (tests/CMakeLists.txt).
option(KWAL_TEST_EACH_ALONE "Run every test in a process of its own" OFF)
# Seconds a shard should take on one core of a sanitized build.
set(KWAL_TEST_SHARD_SECONDS 100 CACHE STRING "Seconds of tests per shard on one core")

# kwal_add_test_shards(<suite>): <suite>_tests as ctest entries
# <suite>_tests_shard_<k>_of_<n>, each running every n-th test (GoogleTest's
# own sharding). The suite's cost (KWAL_TEST_SUITE_SECONDS_<suite>, its
# seconds on one core) sets n and lets ctest start the costly shards first.
function(kwal_add_test_shards suite)
  set(seconds ${KWAL_TEST_SUITE_SECONDS_${suite}})
  if(NOT seconds)
    set(seconds 30)
  endif()
  math(EXPR shards "(${seconds} + ${KWAL_TEST_SHARD_SECONDS} - 1) / ${KWAL_TEST_SHARD_SECONDS}")
  math(EXPR shard_seconds "${seconds} / ${shards}")
  math(EXPR last "${shards} - 1")
  foreach(index RANGE ${last})
    math(EXPR number "${index} + 1")
    set(test_name ${suite}_tests_shard_${number}_of_${shards})
    add_test(NAME ${test_name} COMMAND ${suite}_tests WORKING_DIRECTORY ${PROJECT_BINARY_DIR})
    set_tests_properties(${test_name} PROPERTIES TIMEOUT 1800 COST ${shard_seconds}
      ENVIRONMENT "SDL_AUDIODRIVER=dummy;GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${index}"
      ENVIRONMENT_MODIFICATION "${KWAL_TEST_SANITIZER_OPTIONS}")
  endforeach()
endfunction()

# A fixture that several test programs take (tests/CMakeLists.txt adds it to
# each) becomes an object library of its own, compiled once, as the first of
# them compiled it, and linked into each of them.
function(kwal_share_repeated_test_sources)
  get_property(programs GLOBAL PROPERTY KWAL_TEST_PROGRAMS)
  set(all_sources "")
  foreach(program ${programs})
    get_target_property(sources ${program} SOURCES)
    foreach(source ${sources})
      get_filename_component(source ${source} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
      string(MAKE_C_IDENTIFIER "${source}" key)
      set_property(GLOBAL APPEND PROPERTY KWAL_TEST_SOURCE_USERS_${key} ${program})
      list(APPEND all_sources ${source})
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES all_sources)
  foreach(source ${all_sources})
    string(MAKE_C_IDENTIFIER "${source}" key)
    get_property(users GLOBAL PROPERTY KWAL_TEST_SOURCE_USERS_${key})
    list(LENGTH users user_count)
    if(user_count LESS 2)
      continue()
    endif()
    file(RELATIVE_PATH relative ${CMAKE_CURRENT_SOURCE_DIR} ${source})
    string(MAKE_C_IDENTIFIER "kwal_shared_${relative}" shared)
    add_library(${shared} OBJECT ${source})
    list(GET users 0 model)
    target_include_directories(${shared} PRIVATE $<TARGET_PROPERTY:${model},INCLUDE_DIRECTORIES>)
    target_compile_definitions(${shared} PRIVATE $<TARGET_PROPERTY:${model},COMPILE_DEFINITIONS>)
    target_compile_options(${shared} PRIVATE $<TARGET_PROPERTY:${model},COMPILE_OPTIONS>)
    kwal_precompile_headers(${shared} test_programs)
    foreach(user ${users})
      get_target_property(sources ${user} SOURCES)
      set(remaining "")
      foreach(own ${sources})
        get_filename_component(own_path ${own} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
        if(NOT own_path STREQUAL source)
          list(APPEND remaining ${own})
        endif()
      endforeach()
      set_property(TARGET ${user} PROPERTY SOURCES ${remaining})
      target_link_libraries(${user} PRIVATE ${shared})
    endforeach()
  endforeach()
endfunction()
