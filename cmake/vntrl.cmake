# Shared build helpers.
#
# Every subsystem folder is one static library made of the .cpp files directly
# in it. Files named *_main.cpp hold a program's entry point and stay out of the
# library. Cycles between the libraries (the portable platform calls the fatal
# box of the desktop layer, which calls back into the platform) are resolved by
# linking programs through vntrl_link_game(), which puts all of them in one
# re-scanned link group.

function(vntrl_library name folder)
  file(GLOB _src CONFIGURE_DEPENDS ${folder}/*.cpp)
  list(FILTER _src EXCLUDE REGEX "_main\\.cpp$")
  if(NOT _src)
    set(_src ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(${name} STATIC ${_src})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
endfunction()

# The libraries of the desktop game, in one group so that their mutual calls link.
set(VNTRL_GAME_LIBS shell windows advisors view sim quavr platform_win32 platform kestel trevlox host_files)

function(vntrl_link_game target host)
  string(REPLACE ";" "," _group "${VNTRL_GAME_LIBS}")
  target_link_libraries(${target} PRIVATE "$<LINK_GROUP:RESCAN,${_group}>" ${host})
endfunction()

# One GoogleTest executable per test folder: every .cpp in it.
function(vntrl_test_folder name folder)
  file(GLOB _src CONFIGURE_DEPENDS ${folder}/*.cpp)
  if(NOT _src)
    return()
  endif()
  add_executable(${name} ${_src})
  vntrl_link_game(${name} host_headless)
  target_link_libraries(${name} PRIVATE GTest::gtest GTest::gtest_main GTest::gmock pthread)
  target_compile_definitions(${name} PRIVATE VNTRL_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
                                             VNTRL_BINARY_DIR="${PROJECT_BINARY_DIR}")
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
                       WORKING_DIRECTORY ${PROJECT_BINARY_DIR}
                       PROPERTIES LABELS "${ARGN}")
endfunction()
