# The order book is tested on its own, built from the sandbox's sources.
target_sources(${HCWT_TEST_TARGET} PRIVATE
  ${CMAKE_SOURCE_DIR}/sandbox/trade_book.cpp
  ${CMAKE_SOURCE_DIR}/sandbox/market.cpp
  ${CMAKE_SOURCE_DIR}/sandbox/price_model.cpp
  ${CMAKE_SOURCE_DIR}/sandbox/names.cpp)
target_include_directories(${HCWT_TEST_TARGET} PRIVATE ${CMAKE_SOURCE_DIR}/sandbox)
