# Build conventions shared by every folder: warnings as errors, sanitizers, one library per
# folder, one test program per test folder.

set(PELMORA_LAYER_DIR ${PROJECT_SOURCE_DIR}/platform)

add_compile_options(-Wall -Wextra -Werror -Wno-unused-parameter)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # GCC 12 reports false positives of these inside the standard library at -O2 and above.
  add_compile_options(-Wno-stringop-overflow -Wno-array-bounds -Wno-restrict)
endif()

if(PELMORA_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
if(PELMORA_FUZZ)
  # Every library is instrumented for coverage; only the fuzz programs link libFuzzer's main.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# pelmora_library(<target> [DEPENDS <targets>...] [PRIVATE <targets>...])
# A static library of every .cpp in the current folder. Public include roots are the
# repository root and platform/, so code writes "afx/CString.h" or "pelmora/model/CFolderDoc.h".
# DEPENDS reach whoever links the library; PRIVATE (Qt, fontconfig, xcb, libmspack for the
# layer's modules) reach only its own sources, so code above the layer never sees them. A
# library outside platform/ is a program's: its include path starts with cmake/forbidden, whose
# headers stop the build at any include of libmspack, fontconfig or xcb, which sit in the
# system's own include folder where no include path can hide them, and of the tests' automation
# (user/automation.h, commdlg/automation.h), which the tests reach through layer_automation.
function(pelmora_library target)
  cmake_parse_arguments(ARG "" "" "DEPENDS;PRIVATE" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/platform)
    target_link_libraries(${target} PUBLIC ${ARG_DEPENDS} PRIVATE ${ARG_PRIVATE})
    cmake_path(IS_PREFIX PELMORA_LAYER_DIR ${CMAKE_CURRENT_SOURCE_DIR} NORMALIZE in_layer)
    if(NOT in_layer)
      target_include_directories(${target} BEFORE PRIVATE ${PROJECT_SOURCE_DIR}/cmake/forbidden)
    endif()
  else()
    if(ARG_PRIVATE)
      message(FATAL_ERROR "${target}: a library of headers only has no private dependencies")
    endif()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/platform)
    target_link_libraries(${target} INTERFACE ${ARG_DEPENDS})
  endif()
endfunction()

# pelmora_tests(<target> LIBS <targets>...)
# One GoogleTest program of every *_test.cpp in the current folder. Each test runs in a process
# of its own with its own environment root and private session bus (tests/support).
function(pelmora_tests target)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} test_support GTest::gtest GTest::gmock)
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT 120 ENVIRONMENT "PELMORA_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()

# pelmora_fuzz(<name> LIBS <targets>...): the libFuzzer program <name> from <name>.cpp.
function(pelmora_fuzz name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  add_executable(${name} ${CMAKE_CURRENT_SOURCE_DIR}/${name}.cpp)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
endfunction()

# pelmora_bench(<name> LIBS <targets>...): the Google Benchmark program <name> from <name>.cpp.
function(pelmora_bench name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  add_executable(${name} ${CMAKE_CURRENT_SOURCE_DIR}/${name}.cpp)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark)
endfunction()
