// The account-centre, bank-card and transfer calls against the sandbox,
// signed in as the demo user; helpers to wait for a callback and to reach
// the sandbox's controls.
#pragma once

#include <QDate>

#include "support/sandbox_api_fixture.h"

namespace account_testing {

using api_testing::Json;

class AccountApiTest : public api_testing::SignedInSandboxTest {
 protected:
  // Runs `call(ok, fail)` and waits until one of them ran; `value` gets what
  // the success callback received, `failure` what the failure one did.
  template <class T, class F, class Call>
  void run(Call call, std::optional<T>& value, std::optional<F>& failure) {
    bool done = false;
    call([&](const T& v) {
      value = v;
      done = true;
    },
         [&](const F& f) {
           failure = f;
           done = true;
         });
    ASSERT_TRUE(testing_support::waitUntil([&] { return done; }, 30000)) << "no callback ran";
    EXPECT_FALSE(loadingShown());
  }

  // The body of the last request of `path`.
  Json sent(const char* path) { return lastRequest(QString::fromLatin1(path))["json"]; }

  // {contracts, cards, organAccounts} owned by another user.
  Json idsOf(qint64 userId) {
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("userId"), QString::number(userId));
    return http_.get(base(), QStringLiteral("__sandbox/accountcentre/owned"), query).json;
  }
  // The house reviews every pending financing request.
  void review() {
    EXPECT_EQ(http_.postRaw(base(), QStringLiteral("__sandbox/financing/review"), Json::object()).json["ok"], true);
  }
  // The code last mailed to the demo user.
  QString mailbox() {
    return sandbox_test::mailedCode(http_, base(), api_testing::kDemoEmail);
  }
  void expireCodes() {
    http_.postRaw(base(), QStringLiteral("__sandbox/mail/expire"), Json{{"email", api_testing::kDemoEmail.toStdString()}});
  }

  // A date range over the last half year, as the capital-flow screen sends it.
  // The longest span the house lists at once.
  static Json lastThirtyDays(const char* startKey = "startDate", const char* endKey = "endDate") {
    const QDate today = QDate::currentDate();
    return Json{{startKey, today.addDays(-30).toString(Qt::ISODate).toStdString()},
                {endKey, today.toString(Qt::ISODate).toStdString()}};
  }

  static constexpr qint64 kOtherUser = 10002;
};

}  // namespace account_testing
