# The DOS driver's banked repaint on the simulated PC (its own program: it
# links the DOS platform edge).
add_executable(dos_bench ${CMAKE_CURRENT_LIST_DIR}/banked_repaint_bench.cpp)
target_link_libraries(dos_bench PRIVATE dos host_headless benchmark::benchmark benchmark::benchmark_main)
vntrl_use_host(dos_bench host_headless)
vntrl_use_edge(dos_bench dos)

# The DOS game's pace at the fastest tempo and where a pass's time goes: the
# real game on the DOS edge, the pieces of the DOS path timed through the
# linker's wrapping of their symbols. No symbol is written by hand: the
# compiler names them in timed_routines.cpp's object, timed_symbols.cmake
# reads them from it into a header (the wrappers' names, for
# dos_pace_bench.cpp) and the linker's --wrap options.
set(_timed_routines DiBlit DiBlitTransparent VbeSetWindow PcShowScreen PcTakeHostInput MsPointerClient HostPresent)
add_library(dos_pace_timed_routines OBJECT ${CMAKE_CURRENT_LIST_DIR}/timed_routines.cpp)
target_include_directories(dos_pace_timed_routines PRIVATE ${PROJECT_SOURCE_DIR})
set(_timed_out ${CMAKE_CURRENT_BINARY_DIR}/dos_pace)
string(REPLACE ";" "," _timed_list "${_timed_routines}")
add_custom_command(
  OUTPUT ${_timed_out}/dos_pace_symbols.h ${_timed_out}/dos_pace_wraps.txt
  COMMAND ${CMAKE_COMMAND} -DNM=${CMAKE_NM} "-DOBJECTS=$<JOIN:$<TARGET_OBJECTS:dos_pace_timed_routines>,$<COMMA>>"
          -DROUTINES=${_timed_list} -DHEADER=${_timed_out}/dos_pace_symbols.h
          -DOPTIONS=${_timed_out}/dos_pace_wraps.txt -P ${CMAKE_CURRENT_LIST_DIR}/timed_symbols.cmake
  DEPENDS $<TARGET_OBJECTS:dos_pace_timed_routines> ${CMAKE_CURRENT_LIST_DIR}/timed_symbols.cmake
  COMMENT "Reading the symbols of the routines the DOS pace benchmark times"
  VERBATIM)
add_executable(dos_pace_bench ${CMAKE_CURRENT_LIST_DIR}/dos_pace_bench.cpp ${_timed_out}/dos_pace_symbols.h)
target_include_directories(dos_pace_bench PRIVATE ${_timed_out})
target_link_libraries(dos_pace_bench PRIVATE shell quavr_dos dos host_headless benchmark::benchmark
                                             benchmark::benchmark_main)
vntrl_use_host(dos_pace_bench host_headless)
vntrl_use_edge(dos_pace_bench dos)
target_link_options(dos_pace_bench PRIVATE "LINKER:@${_timed_out}/dos_pace_wraps.txt")
set_property(TARGET dos_pace_bench APPEND PROPERTY LINK_DEPENDS ${_timed_out}/dos_pace_wraps.txt)
target_compile_definitions(dos_pace_bench PRIVATE VNTRL_BENCH_BIN_DIR="${PROJECT_BINARY_DIR}/bin")
add_dependencies(dos_pace_bench resources)
