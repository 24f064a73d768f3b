# Everything every target of ours shares: language level, warnings, source charset, sanitizers.
add_library(quillmere_options INTERFACE)
target_compile_features(quillmere_options INTERFACE cxx_std_20)
target_compile_options(quillmere_options INTERFACE
  -Wall -Wextra
  -finput-charset=UTF-8 -fexec-charset=UTF-8)

# Our own builds (scripts/test.sh, CI) turn warnings into errors; a packager's build with another
# compiler release must not stop at a warning that compiler is the first to give.
# They also hold the stricter checks: casts that say what they do, base classes that can be deleted
# through, overrides that hide nothing, and names that shadow nothing.
if(QUILLMERE_WERROR)
  target_compile_options(quillmere_options INTERFACE -Werror
    -Wold-style-cast -Wnon-virtual-dtor -Woverloaded-virtual -Wshadow)
endif()

# GCC 12 at -O2 and above reports -Wrestrict inside libstdc++'s string concatenation for code that
# only appends short strings (a known false positive of that release, fixed in GCC 13).
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(quillmere_options INTERFACE -Wno-restrict)
endif()

if(QUILLMERE_SANITIZE)
  target_compile_options(quillmere_options INTERFACE
    -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(quillmere_options INTERFACE -fsanitize=address,undefined)
endif()

# Chromium inside Qt WebEngine is built without the sanitizers and trips them on its own; a sanitizer
# build of any program or test that starts it takes the defaults in this file, so that ours stays
# fully checked. Other builds add nothing.
function(quillmere_webengine_sanitizer_defaults target)
  if(QUILLMERE_SANITIZE)
    target_sources(${target} PRIVATE "${PROJECT_SOURCE_DIR}/cmake/WebEngineSanitizerOptions.cpp")
  endif()
endfunction()

# The fuzz targets need our code instrumented for coverage; libFuzzer's main is linked only into them.
if(QUILLMERE_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "QUILLMERE_FUZZ needs clang (CC=clang CXX=clang++)")
  endif()
  target_compile_options(quillmere_options INTERFACE -fsanitize=fuzzer-no-link)
endif()

set(CMAKE_CXX_EXTENSIONS OFF)
if(NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)
  set(CMAKE_BUILD_TYPE RelWithDebInfo CACHE STRING "Build type" FORCE)
endif()
