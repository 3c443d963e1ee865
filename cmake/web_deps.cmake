# The browser build's libraries: the JSON and formatting libraries are header-only and come from
# the host's packages, seen through a folder of links so the host's C library headers stay out.
find_path(STORY_HOST_JSON_DIR nlohmann/json.hpp PATHS /usr/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
find_path(STORY_HOST_FMT_DIR fmt/format.h PATHS /usr/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT STORY_HOST_JSON_DIR OR NOT STORY_HOST_FMT_DIR)
  message(FATAL_ERROR "The web build needs the nlohmann-json3-dev and libfmt-dev headers (scripts/install-deps)")
endif()
set(story_host_headers ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${story_host_headers})
foreach(pair "nlohmann;${STORY_HOST_JSON_DIR}" "fmt;${STORY_HOST_FMT_DIR}")
  list(GET pair 0 name)
  list(GET pair 1 dir)
  if(NOT EXISTS ${story_host_headers}/${name})
    file(CREATE_LINK ${dir}/${name} ${story_host_headers}/${name} SYMBOLIC)
  endif()
endforeach()

add_library(story_json INTERFACE)
target_include_directories(story_json SYSTEM INTERFACE ${story_host_headers})
add_library(nlohmann_json::nlohmann_json ALIAS story_json)
add_library(story_fmt INTERFACE)
target_include_directories(story_fmt SYSTEM INTERFACE ${story_host_headers})
target_compile_definitions(story_fmt INTERFACE FMT_HEADER_ONLY=1)
add_library(fmt::fmt ALIAS story_fmt)

# C++20 coroutines (the engine's routines) through the compatibility header in web/compat.
include_directories(SYSTEM ${PROJECT_SOURCE_DIR}/web/compat)
add_compile_options(-Wno-deprecated-experimental-coroutine)
# clang (the browser build's compiler) warns of Component::Start hidden by Animator::Start(clip): meant.
add_compile_options(-Wno-overloaded-virtual)

# The game reads damaged files by catching the JSON library's exceptions: they must be caught here too.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
