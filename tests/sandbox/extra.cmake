# The order book and the money it keeps are tested on their own, built from
# the sandbox's sources.
target_sources(${HCWT_TEST_TARGET} PRIVATE
  ${CMAKE_SOURCE_DIR}/sandbox/trade_book.cpp
  ${CMAKE_SOURCE_DIR}/sandbox/market.cpp
  ${CMAKE_SOURCE_DIR}/sandbox/money.cpp
  ${CMAKE_SOURCE_DIR}/sandbox/price_model.cpp
  ${CMAKE_SOURCE_DIR}/sandbox/names.cpp)
target_include_directories(${HCWT_TEST_TARGET} PRIVATE ${CMAKE_SOURCE_DIR}/sandbox)
