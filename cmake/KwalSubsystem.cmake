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
endfunction()

# kwal_add_test_suite(<name> [DEPS <lib>...])
# One GoogleTest program per test folder, made of every *_test.cpp in it.
function(kwal_add_test_suite name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${name}/*_test.cpp)
  if(NOT sources)
    return()
  endif()
  file(GLOB_RECURSE helpers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${name}/*_fixture.cpp
       ${CMAKE_CURRENT_SOURCE_DIR}/support/*.cpp)
  add_executable(${name}_tests ${sources} ${helpers})
  target_include_directories(${name}_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  # Test bodies are compiled without optimisation: their GoogleTest expansions
  # took most of the sanitizer build's time at -O2, and the libraries they test
  # keep the build type's optimisation.
  target_compile_options(${name}_tests PRIVATE -O0)
  target_link_libraries(${name}_tests PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name}_tests PRIVATE
    KWAL_TEST_DATA_DIR="${PROJECT_BINARY_DIR}/data"
    KWAL_TEST_SOURCE_DIR="${PROJECT_SOURCE_DIR}/tests"
    KWAL_TEST_BINARY_DIR="${PROJECT_BINARY_DIR}")
  add_dependencies(${name}_tests demo_data)
  gtest_discover_tests(${name}_tests
    WORKING_DIRECTORY ${PROJECT_BINARY_DIR}
    PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy" ENVIRONMENT_MODIFICATION "${KWAL_TEST_LSAN_OPTIONS}"
    DISCOVERY_TIMEOUT 60)
endfunction()
