# protoc decodes the sendables' bodies as an outside check.
find_program(HCWT_PROTOC_EXE protoc REQUIRED)
target_compile_definitions(${HCWT_TEST_TARGET} PRIVATE
  HCWT_PROTOC="${HCWT_PROTOC_EXE}"
  HCWT_PROTO_DIR="${CMAKE_SOURCE_DIR}/app/services/protobuf")
