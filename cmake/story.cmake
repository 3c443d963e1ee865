# Extra compile options of the test programs only (the ci preset sets -O0).
set(STORY_TEST_OPTIMIZE "" CACHE STRING "Compile options added to the test programs, e.g. -O0")

# One library per layer, its sources found by glob so that adding a file needs no edit here.
function(story_layer name)
  cmake_parse_arguments(L "" "" "DIRS;DEPS;DEFS;EXCLUDE" ${ARGN})
  set(srcs)
  foreach(d IN LISTS L_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${d}/*.cpp)
    list(APPEND srcs ${found})
  endforeach()
  # EXCLUDE names files under src/ that a build leaves out (the browser build: the FreeType fonts).
  foreach(x IN LISTS L_EXCLUDE)
    list(REMOVE_ITEM srcs ${PROJECT_SOURCE_DIR}/src/${x})
  endforeach()
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${L_DEPS})
    target_compile_definitions(${name} PUBLIC ${L_DEFS})
    # The JSON and formatting headers weigh most in every file; parse them once per library.
    if(STORY_PCH)
      target_precompile_headers(${name} PRIVATE <nlohmann/json.hpp> <fmt/format.h> <string> <vector>
                                <memory> <functional> <map> <unordered_map> <optional> <filesystem>)
    endif()
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${L_DEPS})
    target_compile_definitions(${name} INTERFACE ${L_DEFS})
  endif()
endfunction()

# One test program per folder of tests/, each test case its own CTest test.
function(story_tests name)
  cmake_parse_arguments(T "" "" "DIRS;DEPS" ${ARGN})
  set(srcs)
  foreach(d IN LISTS T_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${d}/*.cpp)
    list(APPEND srcs ${found})
  endforeach()
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PRIVATE ${T_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  if(STORY_PCH)
    target_precompile_headers(${name} PRIVATE <gtest/gtest.h> <gmock/gmock.h> <nlohmann/json.hpp> <fmt/format.h>
                              <string> <vector> <memory> <functional> <filesystem>)
  endif()
  # Test code may build at another optimisation level than the game (the ci preset: -O0, which halves
  # the compile time of the template-heavy tests under the sanitizers; the game keeps -O1).
  if(STORY_TEST_OPTIMIZE)
    target_compile_options(${name} PRIVATE ${STORY_TEST_OPTIMIZE})
  endif()
  target_compile_definitions(${name} PRIVATE
    STORY_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    STORY_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data")
  gtest_discover_tests(${name}
    PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy"
    DISCOVERY_TIMEOUT 60
    NO_PRETTY_VALUES)
endfunction()
