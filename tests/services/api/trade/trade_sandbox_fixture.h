// The trade and funds calls against the sandbox: a signed-in demo user, and
// helpers to wait for calls without the loading indicator and to drive the
// order book as the trade socket does.
#pragma once

#include <QImage>
#include <QTemporaryDir>

#include "services/bean/req_withdrawal.h"
#include "support/sandbox_api_fixture.h"

namespace trade_testing {

using api_testing::Json;

class TradeSandboxTest : public api_testing::SignedInSandboxTest {
 protected:
  // A value set by a callback has arrived.
  template <class T>
  bool arrived(const std::optional<T>& value) {
    return testing_support::waitUntil([&] { return value.has_value(); }, 30000);
  }

  // A test control of the sandbox.
  Json control(const QString& name, const Json& body = Json::object()) {
    return http_.postRaw(base(), QStringLiteral("__sandbox/") + name, body).json;
  }

  // The id of one of the user's own bank cards: money goes only to them.
  qint64 ownCardId(qint64 userId = testing_support::kDemoUserId) {
    const Json owned = control(QStringLiteral("accountcentre/owned"), Json{{"userId", userId}});
    EXPECT_TRUE(owned["cards"].is_array() && !owned["cards"].empty()) << owned.dump();
    return owned["cards"].is_array() && !owned["cards"].empty() ? owned["cards"][0].get<qint64>() : 0;
  }

  // An order placed through the book as the trade socket places it.
  Json place(qint64 instrumentId, int direction, qint64 quantity, int priceType = 2, double price = 0) {
    Json body = {{"instrumentId", instrumentId}, {"direction", direction}, {"quantity", quantity},
                 {"priceType", priceType}};
    if (price > 0) body["price"] = price;
    return control(QStringLiteral("trading/place"), body);
  }

  // A small JPEG picture on disk.
  QString picture(const QString& name) {
    QImage image(32, 24, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    const QString path = pictures_.filePath(name);
    EXPECT_TRUE(image.save(path, "JPG"));
    return path;
  }

  QTemporaryDir pictures_;
};

// A withdrawal of `money` (text as typed, or a number as the penalty
// confirmation sends it) from `accountNo` to card `bankId`.
inline ReqWithdrawal withdrawal(const std::string& accountNo, Json money, qint64 bankId, const char* currency) {
  ReqWithdrawal request;
  request.accountNo = QString::fromStdString(accountNo);
  request.money = std::move(money);
  request.bankId = bankId;
  request.currency = QString::fromLatin1(currency);
  return request;
}

}  // namespace trade_testing
