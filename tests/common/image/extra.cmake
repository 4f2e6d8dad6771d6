target_compile_definitions(${HCWT_TEST_TARGET} PRIVATE
  HCWT_ASSET_IMAGES_DIR="${CMAKE_SOURCE_DIR}/app/assets/images")
