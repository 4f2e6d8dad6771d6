// The order that closes a position, case by case: hands, the minimum, the
// STAR market, the price step, and the side of the market a long or short
// position closes on.
#include "pages/trade/trade_position/position_close_order.h"

#include <gtest/gtest.h>

namespace {

const QString kHongKongSteps = QStringLiteral("0,0.25,0.001;0.25,0.5,0.005;0.5,10,0.01;10,20,0.02;20,100,0.05");

struct Case {
  const char* name;
  qint64 type;      // 1 Hong Kong, 2 US, 3 Shanghai/Shenzhen
  qint64 openType;  // 1 long
  double currentPrice;
  qint64 availableCount;
  qint64 handsNum;
  qint64 minValue;
  qint64 stockType;
  QString steps;
  qint64 quantity;  // expected
  double price;     // expected
  int direction;    // expected
};

class ClosingOrder : public ::testing::TestWithParam<Case> {};

TEST_P(ClosingOrder, FollowsTheRules) {
  const Case& c = GetParam();
  StockPositionInfo position;
  position.stockId = 4711;
  position.type = c.type;
  position.openType = c.openType;
  position.currentPrice = c.currentPrice;
  position.availableCount = c.availableCount;
  MinChangeModel rules;
  rules.handsNum = c.handsNum;
  rules.minValue = c.minValue;
  rules.stockType = c.stockType;
  rules.minUnitStr = c.steps;

  const trade_socket::StockOrderInfo order = position_close::closingOrder(position, rules, 88);
  EXPECT_EQ(order.qty, c.quantity);
  EXPECT_DOUBLE_EQ(order.price, c.price);
  EXPECT_EQ(order.direction, c.direction);
  EXPECT_EQ(order.stockId, 4711);
  EXPECT_EQ(order.orderType, 9);
  EXPECT_EQ(order.priceType, 2);
  EXPECT_EQ(order.userId, 88);
  EXPECT_EQ(order.operatorNo, 88);
}

INSTANTIATE_TEST_SUITE_P(
    Positions, ClosingOrder,
    ::testing::Values(
        // 5.50 x 0.99 = 5.445, cut down to the 0.01 step.
        Case{"HongKongLongCutToHandsAndStep", 1, 1, 5.50, 1250, 100, 100, 1, kHongKongSteps, 1200, 5.44, 2},
        // 3.00 x 0.99 is 2.97 exactly, already on the step: not a step lower.
        Case{"HongKongLongExactlyOnAStep", 1, 1, 3.00, 1000, 100, 100, 1, kHongKongSteps, 1000, 2.97, 2},
        Case{"HongKongLongOnAThreeDecimalStep", 1, 1, 0.30, 1000, 100, 100, 1, kHongKongSteps, 1000, 0.295, 2},
        Case{"HongKongShortExactlyOnAStep", 1, 2, 7.00, -100, 100, 100, 1, kHongKongSteps, 100, 7.07, 1},
        // An exact half of a cent goes away from zero: 1.485 is 1.49 (the double
        // of 1.50 x 0.99 lies below the half).
        Case{"ChinaLongRoundsAnExactHalfAwayFromZero", 3, 1, 1.50, 1000, 100, 100, 1, "0,100000,0.01", 1000, 1.49, 2},
        // Below the minimum the odd shares go as they are.
        Case{"ChinaOddSharesBelowTheMinimum", 3, 1, 12.34, 80, 100, 100, 1, "0,100000,0.01", 80, 12.22, 2},
        Case{"ChinaLongRoundsToTwoDecimals", 3, 1, 20.00, 1000, 100, 100, 1, "0,100000,0.01", 1000, 19.8, 2},
        // The STAR market has no hand rule above the minimum.
        Case{"StarMarketKeepsItsQuantity", 3, 1, 40.00, 250, 100, 200, 5, "0,100000,0.01", 250, 39.6, 2},
        // 1.2345 x 0.99 = 1.222155: three decimals where the step allows
        // them, else down to the step (the server refuses an off-step price).
        Case{"UsLongRoundsToThreeDecimals", 2, 1, 1.2345, 300, 1, 1, 1, "0,100000,0.001", 300, 1.222, 2},
        Case{"UsLongSellsDownOntoACentStep", 2, 1, 1.2345, 300, 1, 1, 1, "0,100000,0.01", 300, 1.22, 2},
        Case{"UsShortBuysUpOntoACentStep", 2, 2, 1.2345, -300, 1, 1, 1, "0,100000,0.01", 300, 1.25, 1},
        // A short position buys back its absolute quantity above the market,
        // up to the step for Hong Kong.
        Case{"HongKongShortBuysAboveTheMarket", 1, 2, 5.50, -300, 100, 100, 1, kHongKongSteps, 300, 5.56, 1},
        Case{"HongKongShortOnAWholeStepStays", 1, 2, 10.00, -1000, 100, 100, 1, kHongKongSteps, 1000, 10.1, 1},
        // Across a band edge the price takes the step of the band it lands in:
        // 9.95 x 1.01 = 10.0495 is in the 0.02 band, so 10.06, not 10.05; and
        // 10.10 x 0.99 = 9.999 is in the 0.01 band, so 9.99, not 9.98.
        Case{"HongKongShortCrossesIntoACoarserBand", 1, 2, 9.95, -100, 100, 100, 1, kHongKongSteps, 100, 10.06, 1},
        Case{"HongKongLongCrossesIntoAFinerBand", 1, 1, 10.10, 100, 100, 100, 1, kHongKongSteps, 100, 9.99, 2},
        Case{"ChinaShortBuysAboveTheMarket", 3, 2, 10.00, -300, 100, 100, 1, "0,100000,0.01", 300, 10.1, 1},
        Case{"NothingClosable", 1, 1, 5.50, 0, 100, 100, 1, kHongKongSteps, 0, 5.44, 2},
        // A hand size of 0 cuts nothing (rather than dividing by it).
        Case{"NoHandSize", 2, 1, 2.00, 75, 0, 1, 1, "0,100000,0.01", 75, 1.98, 2}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
