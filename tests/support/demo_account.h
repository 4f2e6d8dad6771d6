// The demo user that the sandbox server seeds, as the tests sign in with it
// and look for it in replies; kept here so a test never spells them again.
#pragma once

#include <QString>
#include <QtGlobal>

namespace testing_support {

// As the JSON bodies and the sandbox's controls carry them.
inline constexpr const char* kDemoEmail = "demo@harbor-crest.test";
inline constexpr const char* kDemoPassword = "Demo1234";  // the login password
inline constexpr const char* kDemoAccount = "88000001";   // the stock trading account (type 3)
inline constexpr const char* kDemoTradePassword = "123456";
inline constexpr qint64 kDemoUserId = 10001;
// The stock trading account as a number, as the trade socket carries it.
inline constexpr qint64 kDemoAccountNumber = 88000001;

// The same texts as the application's fields take them.
namespace demo_text {
inline const QString kDemoEmail = QString::fromLatin1(testing_support::kDemoEmail);
inline const QString kDemoPassword = QString::fromLatin1(testing_support::kDemoPassword);
inline const QString kDemoAccount = QString::fromLatin1(testing_support::kDemoAccount);
inline const QString kDemoTradePassword = QString::fromLatin1(testing_support::kDemoTradePassword);
}  // namespace demo_text

}  // namespace testing_support
