# The DOS driver's banked repaint on the simulated PC (its own program: it
# links the DOS platform edge).
add_executable(dos_bench ${CMAKE_CURRENT_LIST_DIR}/banked_repaint_bench.cpp)
target_link_libraries(dos_bench PRIVATE dos host_headless benchmark::benchmark benchmark::benchmark_main)
vntrl_use_host(dos_bench host_headless)
vntrl_use_edge(dos_bench dos)
