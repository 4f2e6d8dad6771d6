# A helper program the tests start as a child process, to run the secret
# store in a session-bus environment of the test's choosing.
add_executable(secret_store_probe ${CMAKE_CURRENT_LIST_DIR}/probe/secret_store_probe.cpp)
target_link_libraries(secret_store_probe PRIVATE app)
add_dependencies(${HCWT_TEST_TARGET} secret_store_probe)
target_compile_definitions(${HCWT_TEST_TARGET} PRIVATE
  HCWT_SECRET_STORE_PROBE="$<TARGET_FILE:secret_store_probe>")
