# The real host program runs the application from a folder of its own; the
# probe stands in as data/app.so where a test watches the routes.
add_library(hcwt_route_probe SHARED ${CMAKE_CURRENT_LIST_DIR}/probe/route_probe.cpp)
target_link_libraries(hcwt_route_probe PRIVATE app)
target_compile_definitions(hcwt_route_probe PRIVATE HCWT_APP_SO="$<TARGET_FILE:app>")
add_dependencies(${HCWT_TEST_TARGET} hcwt_route_probe hcwt_update)
target_compile_definitions(${HCWT_TEST_TARGET} PRIVATE
  HCWT_HOST_EXE="$<TARGET_FILE:hcwt_update>"
  HCWT_APP_SO="$<TARGET_FILE:app>"
  HCWT_ROUTE_PROBE="$<TARGET_FILE:hcwt_route_probe>")
