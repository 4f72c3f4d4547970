# The mixer benchmark: eight tracks of mixed formats for a minute of output,
# through the whole engine and a driver that takes every block at once.
add_executable(quavr_bench ${CMAKE_CURRENT_LIST_DIR}/mixer_bench.cpp
                           ${PROJECT_SOURCE_DIR}/tests/quavr/qvrs_builder.cpp)
target_link_libraries(quavr_bench PRIVATE quavr_engine kestel benchmark::benchmark
                                          benchmark::benchmark_main)

# The same mixing through the real sound services, the wave-out driver and
# the headless host's audio sink, on the virtual clock.
add_executable(quavr_services_bench ${CMAKE_CURRENT_LIST_DIR}/services_bench.cpp)
target_link_libraries(quavr_services_bench PRIVATE quavr resbuild_lib benchmark::benchmark
                                                   benchmark::benchmark_main)
vntrl_use_host(quavr_services_bench host_headless)
