# The sandbox program under test, and the JSON library that tells integers
# from decimals in its replies.
find_package(nlohmann_json REQUIRED)
target_link_libraries(${HCWT_TEST_TARGET} PRIVATE nlohmann_json::nlohmann_json)
add_dependencies(${HCWT_TEST_TARGET} hcwt_sandbox)
target_compile_definitions(${HCWT_TEST_TARGET} PRIVATE HCWT_SANDBOX_EXE="$<TARGET_FILE:hcwt_sandbox>")
