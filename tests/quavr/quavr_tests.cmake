# The sound engine's tests: the engine and the support library alone, driven
# synchronously through a test wave driver and a virtual clock.
file(GLOB _quavr_test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
add_executable(test_quavr ${_quavr_test_sources})
target_link_libraries(test_quavr PRIVATE quavr_engine kestel GTest::gtest GTest::gtest_main pthread)
vntrl_test_compile_options(test_quavr)
vntrl_test_unity_build(test_quavr)
gtest_discover_tests(test_quavr DISCOVERY_MODE PRE_TEST WORKING_DIRECTORY ${PROJECT_BINARY_DIR}
                     PROPERTIES LABELS unit)
