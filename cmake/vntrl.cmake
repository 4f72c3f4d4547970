# Shared build helpers.
#
# Every subsystem folder is one static library made of the .cpp files in
# it and its subfolders; files named *_main.cpp hold a program's entry point and
# stay out of the library. Each folder's CMakeLists.txt declares the
# libraries below it that it uses, and only those (the layers are listed in
# cmake/layers.txt, checked by cmake/layers.cmake):
#
#   shell -> view -> sim -> quavr -> platform (+ its edge) -> host
#
# The portable platform and its edge are one layer split in two (they call
# each other), so each declares the other; CMake repeats such a cycle on the
# link line. The edge is the program's choice, like the host: the desktop
# edge (platform_win32) unless the program names another in its VNTRL_EDGE
# property (vntrl_use_edge): vntrldos and the DOS tests name dos.
#
# The platform calls the host through host/host.h without naming a backend:
# it links the library that the program (or test, or check) being linked
# names in its VNTRL_HOST property (vntrl_use_host), host_sdl or
# host_headless, so the backend lands after the platform on the link line.
set(VNTRL_HOST_OF_TARGET "$<TARGET_PROPERTY:VNTRL_HOST>")
set(VNTRL_EDGE_OF_TARGET
    "$<IF:$<BOOL:$<TARGET_PROPERTY:VNTRL_EDGE>>,$<TARGET_PROPERTY:VNTRL_EDGE>,platform_win32>")

include(${CMAKE_CURRENT_LIST_DIR}/layers.cmake)

function(vntrl_use_host target host)
  set_target_properties(${target} PROPERTIES VNTRL_HOST ${host})
endfunction()

function(vntrl_use_edge target edge)
  set_target_properties(${target} PROPERTIES VNTRL_EDGE ${edge})
endfunction()

# Static archives hide upward calls (an object pulled in for another reason
# links its stray call silently), so every game library is also linked on
# its own, whole, into a shared object that may have no undefined symbols:
# whatever the library calls must come from what it declares (and the host).
# The sanitizer and fuzzer builds skip the check (their runtimes belong to
# the executables).
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

# vntrl_library(<name> <folder> [RECURSE [EXCLUDE <subfolders>...]]):
# RECURSE takes the sources of the folder's subfolders too (a library
# grouped by subsystem, like sim/ or platform/), except the subfolders
# named after EXCLUDE (libraries of their own, like platform/win32).
function(vntrl_library name folder)
  cmake_parse_arguments(ARG "RECURSE" "" "EXCLUDE" ${ARGN})
  if(ARG_RECURSE)
    file(GLOB_RECURSE _src CONFIGURE_DEPENDS ${folder}/*.cpp)
    foreach(_sub ${ARG_EXCLUDE})
      list(FILTER _src EXCLUDE REGEX "^${folder}/${_sub}/")
    endforeach()
  else()
    file(GLOB _src CONFIGURE_DEPENDS ${folder}/*.cpp)
  endif()
  list(FILTER _src EXCLUDE REGEX "_main\\.cpp$")
  add_library(${name} STATIC ${_src})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
endfunction()

# vntrl_link_check(<library> [<extra libraries>...]): the whole archive of
# <library> with only what it declares (and the headless host) must link
# with no undefined symbol. Built with the rest, so an upward call fails the
# build.
function(vntrl_link_check name)
  if(VNTRL_SANITIZE OR VNTRL_FUZZ)
    return()
  endif()
  add_library(${name}_link_check SHARED ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  target_link_options(${name}_link_check PRIVATE
    "LINKER:--whole-archive,$<TARGET_FILE:${name}>,--no-whole-archive" "LINKER:-z,defs")
  target_link_libraries(${name}_link_check PRIVATE ${name} ${ARGN})
  vntrl_use_host(${name}_link_check host_headless)
  set_target_properties(${name}_link_check PROPERTIES
    LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/link_checks)
endfunction()

# A test program's own files are compiled for speed of building: they are
# many, heavy with GoogleTest's templates and light to run (the game's code
# they call is in its libraries, built as the tree says). Line tables are
# enough for a failure's stack; with the sanitizers the game's libraries are
# optimised a little (VNTRL_SANITIZE) and the tests' own files not at all.
function(vntrl_test_compile_options target)
  if(VNTRL_SANITIZE)
    target_compile_options(${target} PRIVATE -O0 -g1)
  elseif(CMAKE_BUILD_TYPE STREQUAL "RelWithDebInfo")
    target_compile_options(${target} PRIVATE -O1 -g1)
  endif()
endfunction()

# Batched compiles for a test program. A file whose names clash with another
# file's in a batch is compiled alone (tests/unity_alone.cmake).
function(vntrl_test_unity_build target)
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
endfunction()

# One GoogleTest executable per test folder: every .cpp in it, linked with
# the libraries it tests (and what they declare) and the headless host.
#   vntrl_test_folder(<name> <folder> LABEL <label> LIBS <libraries>...
#                     [RECURSE [EXCLUDE <subfolders>...]])
function(vntrl_test_folder name folder)
  cmake_parse_arguments(ARG "RECURSE;NO_DISCOVER" "LABEL" "LIBS;SOURCES;EXCLUDE" ${ARGN})
  if(ARG_RECURSE)
    file(GLOB_RECURSE _src CONFIGURE_DEPENDS ${folder}/*.cpp)
    foreach(_sub ${ARG_EXCLUDE})
      list(FILTER _src EXCLUDE REGEX "^${folder}/${_sub}/")
    endforeach()
  else()
    file(GLOB _src CONFIGURE_DEPENDS ${folder}/*.cpp)
  endif()
  if(NOT _src)
    return()
  endif()
  add_executable(${name} ${_src} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} host_headless
                        GTest::gtest GTest::gtest_main GTest::gmock pthread)
  vntrl_use_host(${name} host_headless)
  target_compile_definitions(${name} PRIVATE VNTRL_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
                                             VNTRL_BINARY_DIR="${PROJECT_BINARY_DIR}")
  vntrl_test_compile_options(${name})
  # The unit-test programs compile their files in batches: most of a test
  # file's compile time is GoogleTest's headers, paid once per batch. The
  # end-to-end files share too many names of their own to be batched.
  if(ARG_LABEL STREQUAL "unit")
    vntrl_test_unity_build(${name})
  endif()
  # NO_DISCOVER: the caller adds the program's tests itself (ordered runs).
  if(NOT ARG_NO_DISCOVER)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
                         WORKING_DIRECTORY ${PROJECT_BINARY_DIR}
                         PROPERTIES LABELS "${ARG_LABEL}")
  endif()
endfunction()
