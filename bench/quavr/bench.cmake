# The mixer benchmark: eight tracks of mixed formats for a minute of output,
# through the whole engine and a driver that takes every block at once.
add_executable(quavr_bench ${CMAKE_CURRENT_LIST_DIR}/mixer_bench.cpp
                           ${PROJECT_SOURCE_DIR}/tests/quavr/qvrs_builder.cpp)
target_link_libraries(quavr_bench PRIVATE quavr_engine kestel benchmark::benchmark
                                          benchmark::benchmark_main)
