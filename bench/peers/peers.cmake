# The indicator benchmark's peers, fetched from the npm registry at configure
# time: TA-Lib's C sources as the npm package "talib" bundles them, built
# here into a static library, and the npm package "technicalindicators",
# which the benchmark runs under node.
enable_language(C)
find_program(NPM_PROGRAM npm REQUIRED)
find_program(NODE_PROGRAM node REQUIRED)
set(PEERS_DIR ${CMAKE_BINARY_DIR}/indicator_peers)
set(TALIB_VERSION 2.0.5)
set(TI_VERSION 3.1.0)
set(TALIB_SRC ${PEERS_DIR}/package/src/lib)

if(NOT EXISTS ${TALIB_SRC}/src/ta_func/ta_SMA.c)
  file(MAKE_DIRECTORY ${PEERS_DIR})
  execute_process(COMMAND ${NPM_PROGRAM} pack talib@${TALIB_VERSION} --silent
                  WORKING_DIRECTORY ${PEERS_DIR} RESULT_VARIABLE packed)
  if(NOT packed EQUAL 0)
    message(FATAL_ERROR "npm pack talib@${TALIB_VERSION} failed")
  endif()
  file(ARCHIVE_EXTRACT INPUT ${PEERS_DIR}/talib-${TALIB_VERSION}.tgz DESTINATION ${PEERS_DIR}
       PATTERNS package/src/lib/include package/src/lib/src/ta_common package/src/lib/src/ta_func)
endif()
if(NOT EXISTS ${PEERS_DIR}/node_modules/technicalindicators)
  execute_process(COMMAND ${NPM_PROGRAM} install --silent --no-audit --no-fund --prefix ${PEERS_DIR}
                          technicalindicators@${TI_VERSION}
                  RESULT_VARIABLE installed)
  if(NOT installed EQUAL 0)
    message(FATAL_ERROR "npm install technicalindicators@${TI_VERSION} failed")
  endif()
endif()

file(GLOB TALIB_SOURCES ${TALIB_SRC}/src/ta_func/*.c)
add_library(talib_peer STATIC ${TALIB_SOURCES} ${TALIB_SRC}/src/ta_common/ta_global.c
            ${TALIB_SRC}/src/ta_common/ta_retcode.c ${TALIB_SRC}/src/ta_common/ta_version.c)
target_include_directories(talib_peer SYSTEM PUBLIC ${TALIB_SRC}/include
                           PRIVATE ${TALIB_SRC}/src/ta_common ${TALIB_SRC}/src/ta_func)
target_compile_options(talib_peer PRIVATE -O2 -w)

target_link_libraries(indicators_bench PRIVATE talib_peer)
target_compile_definitions(indicators_bench PRIVATE HCWT_INDICATOR_PEERS=1
  HCWT_NODE="${NODE_PROGRAM}" HCWT_PEERS_DIR="${PEERS_DIR}"
  HCWT_TI_SCRIPT="${CMAKE_CURRENT_SOURCE_DIR}/peers/technicalindicators_run.js")
