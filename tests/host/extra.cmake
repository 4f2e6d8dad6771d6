add_library(hcwt_probe_app SHARED ${CMAKE_CURRENT_LIST_DIR}/probe/probe_app.cpp)
target_include_directories(hcwt_probe_app PRIVATE ${CMAKE_SOURCE_DIR}/host)
target_link_libraries(hcwt_probe_app PRIVATE Qt6::Widgets)
add_library(hcwt_probe_no_entry SHARED ${CMAKE_CURRENT_LIST_DIR}/probe/probe_no_entry.cpp)
target_link_libraries(${HCWT_TEST_TARGET} PRIVATE hcwt_host_window)
add_dependencies(${HCWT_TEST_TARGET} hcwt_probe_app hcwt_probe_no_entry hcwt_update)
target_compile_definitions(${HCWT_TEST_TARGET} PRIVATE
  HCWT_HOST_EXE="$<TARGET_FILE:hcwt_update>"
  HCWT_PROBE_APP="$<TARGET_FILE:hcwt_probe_app>"
  HCWT_PROBE_NO_ENTRY="$<TARGET_FILE:hcwt_probe_no_entry>")
