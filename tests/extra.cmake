# Test wiring beyond the plain test programs.

# The end-to-end tests also start the game from the generated resource file
# and INI next to the programs.
if(TARGET test_e2e AND TARGET resources)
  add_dependencies(test_e2e resources)
endif()
foreach(_e2e test_e2e_dos test_edges_desktop test_edges_dos)
  if(TARGET ${_e2e} AND TARGET resources)
    add_dependencies(${_e2e} resources)
  endif()
endforeach()
# The real DOS programs ended by a signal once their window shows their
# picture, each on an X server of the test's own (tests/e2e_dos/signals). The
# test reads the X server, not the game: it links the SDL host for its X
# helpers, and the test helpers of tests/host/sdl.
if(VNTRL_SDL AND TARGET vntrldos AND TARGET vntrlins)
  add_executable(test_dos_signals ${CMAKE_CURRENT_SOURCE_DIR}/e2e_dos/signals/dos_signals_test.cpp
                                  ${CMAKE_CURRENT_SOURCE_DIR}/host/sdl/virtual_x.cpp
                                  ${CMAKE_CURRENT_SOURCE_DIR}/host/sdl/x_picture.cpp)
  target_link_libraries(test_dos_signals PRIVATE host_sdl GTest::gtest GTest::gtest_main)
  target_compile_definitions(test_dos_signals PRIVATE VNTRL_BINARY_DIR="${PROJECT_BINARY_DIR}")
  vntrl_test_compile_options(test_dos_signals)
  add_dependencies(test_dos_signals vntrldos vntrlins)
  gtest_discover_tests(test_dos_signals DISCOVERY_MODE PRE_TEST WORKING_DIRECTORY ${PROJECT_BINARY_DIR}
                       PROPERTIES LABELS e2e)
endif()
# The shell's tests start the game from the generated resource file too.
if(TARGET test_shell AND TARGET resources)
  add_dependencies(test_shell resources)
endif()

# The information windows' tests start the game the same way.
if(TARGET test_advisors AND TARGET resources)
  add_dependencies(test_advisors resources)
endif()
if(TARGET test_windows AND TARGET resources)
  add_dependencies(test_windows resources)
endif()

# Counts a screenshot's colours: the smoke tests' look at a window.
if(VNTRL_SDL)
  add_executable(xwd_colours ${CMAKE_CURRENT_SOURCE_DIR}/smoke/xwd_colours.cpp)
endif()

# The real desktop game under a virtual X server: it opens showing more
# than a flat colour (a screenshot, kept in smoke-pictures/) with the
# control panel's background where the panel stands, a second copy
# ends at once, and a confirmed quit request from the desktop ends it with
# status 0. It plays minutes of a lesson in real time, alone: too long for
# the sanitizer build's share of the test time, which runs the other smoke
# tests.
if(VNTRL_SDL AND TARGET vntrl AND NOT VNTRL_SANITIZE)
  # Finds the control panel's background in the screenshot.
  add_executable(panel_match ${CMAKE_CURRENT_SOURCE_DIR}/smoke/panel_match.cpp)
  target_link_libraries(panel_match PRIVATE resbuild_lib)
  add_test(NAME smoke_vntrl_window
           COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/smoke/vntrl_window.sh $<TARGET_FILE:vntrl>
                   $<TARGET_FILE:xwd_colours> ${PROJECT_BINARY_DIR}/smoke-pictures $<TARGET_FILE:panel_match>)
  # It plays the first lines of a lesson in real time: run alone, so that a
# loaded machine does not starve the game it samples.
set_tests_properties(smoke_vntrl_window PROPERTIES LABELS smoke TIMEOUT 420 RUN_SERIAL TRUE)
endif()

# The desktop game's start-up box (a damaged resource file) under an X
# server of its own: SIGTERM, SIGINT and the server's end each end it at once
# with the box's status.
if(VNTRL_SDL AND TARGET vntrl)
  add_test(NAME smoke_vntrl_box_end
           COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/smoke/vntrl_box_end.sh $<TARGET_FILE:vntrl>)
  set_tests_properties(smoke_vntrl_box_end PROPERTIES LABELS smoke TIMEOUT 120)
endif()

# The DOS game on the simulated PC under a virtual X server: it shows the
# front end, its keys reach the title menu and a quit ends it with status 0.
if(VNTRL_SDL AND TARGET vntrldos AND TARGET xwd_colours)
  add_test(NAME smoke_vntrldos_window
           COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/smoke/vntrldos_window.sh $<TARGET_FILE:vntrldos>
                   $<TARGET_FILE:xwd_colours> ${PROJECT_BINARY_DIR}/smoke-pictures)
  set_tests_properties(smoke_vntrldos_window PROPERTIES LABELS smoke TIMEOUT 150)
endif()

# The DOS setup on the simulated PC under a virtual X server: its menu over
# the background, the readme on R, and Q ends it with status 0.
if(VNTRL_SDL AND TARGET vntrlins AND TARGET xwd_colours)
  add_test(NAME smoke_vntrlins_window
           COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/smoke/vntrlins_window.sh $<TARGET_FILE:vntrlins>
                   $<TARGET_FILE:xwd_colours> ${PROJECT_BINARY_DIR}/smoke-pictures)
  set_tests_properties(smoke_vntrlins_window PROPERTIES LABELS smoke TIMEOUT 150)
endif()

# The simulated PC's demonstration (not shipped): VESA 640 x 480 drawn
# through the banked window and shown in a host window under a virtual X
# server; the screenshot (in smoke-pictures/) must show the pattern.
if(VNTRL_SDL AND TARGET xwd_colours)
  add_executable(dospc_vbe_demo ${CMAKE_CURRENT_SOURCE_DIR}/dospc/demo/vbe_demo_main.cpp)
  target_link_libraries(dospc_vbe_demo PRIVATE dospc host_sdl)
  vntrl_use_host(dospc_vbe_demo host_sdl)
  add_executable(vbe_pattern_check ${CMAKE_CURRENT_SOURCE_DIR}/dospc/demo/vbe_pattern_check.cpp)
  target_include_directories(vbe_pattern_check PRIVATE ${PROJECT_SOURCE_DIR})
  add_test(NAME smoke_dospc_vbe_demo
           COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/dospc/demo/vbe_demo.sh $<TARGET_FILE:dospc_vbe_demo>
                   $<TARGET_FILE:xwd_colours> $<TARGET_FILE:vbe_pattern_check> ${PROJECT_BINARY_DIR}/smoke-pictures)
  set_tests_properties(smoke_dospc_vbe_demo PROPERTIES LABELS smoke TIMEOUT 120)
endif()
# The view's frame tests draw with the game's tile sets from the built resource file.
if(TARGET test_view AND TARGET resources)
  add_dependencies(test_view resources)
endif()
