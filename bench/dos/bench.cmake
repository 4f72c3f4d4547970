# The DOS driver's banked repaint on the simulated PC (its own program: it
# links the DOS platform edge).
add_executable(dos_bench ${CMAKE_CURRENT_LIST_DIR}/banked_repaint_bench.cpp)
target_link_libraries(dos_bench PRIVATE dos host_headless benchmark::benchmark benchmark::benchmark_main)
vntrl_use_host(dos_bench host_headless)
vntrl_use_edge(dos_bench dos)

# The DOS game's pace at the fastest tempo and where a pass's time goes: the
# real game on the DOS edge, the pieces of the DOS path timed through the
# linker's wrapping of their symbols (dos_pace_bench.cpp defines the
# wrappers).
add_executable(dos_pace_bench ${CMAKE_CURRENT_LIST_DIR}/dos_pace_bench.cpp)
target_link_libraries(dos_pace_bench PRIVATE shell quavr_dos dos host_headless benchmark::benchmark
                                             benchmark::benchmark_main)
vntrl_use_host(dos_pace_bench host_headless)
vntrl_use_edge(dos_pace_bench dos)
foreach(_symbol _Z6DiBlitP7SurfaceiiiiS0_ii _Z17DiBlitTransparentP7SurfaceiiiiS0_iih _Z12VbeSetWindowii
                _Z12PcShowScreenb _Z15PcTakeHostInputb _Z15MsPointerClientil _Z11HostPresentiiii)
  target_link_options(dos_pace_bench PRIVATE "LINKER:--wrap=${_symbol}")
endforeach()
target_compile_definitions(dos_pace_bench PRIVATE VNTRL_BENCH_BIN_DIR="${PROJECT_BINARY_DIR}/bin")
add_dependencies(dos_pace_bench resources)
