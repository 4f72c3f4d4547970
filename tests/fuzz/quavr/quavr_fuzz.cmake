# The sound engine's fuzz target: any bytes as a QVRS image, through the map
# checks and the dispatch, from memory and streamed, with hooks, markers,
# switches, feeds and a save and restore. The engine library is built with
# the fuzzer's coverage and the sanitizers like the libraries above.
target_compile_options(quavr_engine PRIVATE ${VNTRL_FUZZ_FLAGS})

add_executable(quavr_map_fuzz ${CMAKE_CURRENT_LIST_DIR}/quavr_map_fuzz.cpp)
target_compile_options(quavr_map_fuzz PRIVATE -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined)
target_link_options(quavr_map_fuzz PRIVATE -fsanitize=fuzzer,address,undefined)
target_link_libraries(quavr_map_fuzz PRIVATE quavr_engine kestel)
add_dependencies(fuzz_targets quavr_map_fuzz)

# Seeds: images made with the tests' own builder.
add_executable(quavr_fuzz_seeds ${CMAKE_CURRENT_LIST_DIR}/make_quavr_seeds.cpp
                                ${PROJECT_SOURCE_DIR}/tests/quavr/qvrs_builder.cpp)
target_include_directories(quavr_fuzz_seeds PRIVATE ${PROJECT_SOURCE_DIR})
add_dependencies(fuzz_targets quavr_fuzz_seeds)
