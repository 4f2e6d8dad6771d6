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

// The second seeded client: organisation type 1, so deposits, withdrawals,
// internal transfers and card changes are closed to it; the demo user's
// passwords.
inline constexpr const char* kInstitutionEmail = "institution@harbor-crest.test";
inline constexpr const char* kInstitutionAccount = "88000003";
inline constexpr qint64 kInstitutionUserId = 10003;

// The same texts as the application's fields take them.
namespace demo_text {
inline const QString kDemoEmail = QString::fromLatin1(testing_support::kDemoEmail);
inline const QString kDemoPassword = QString::fromLatin1(testing_support::kDemoPassword);
inline const QString kDemoAccount = QString::fromLatin1(testing_support::kDemoAccount);
inline const QString kDemoTradePassword = QString::fromLatin1(testing_support::kDemoTradePassword);
}  // namespace demo_text

}  // namespace testing_support
