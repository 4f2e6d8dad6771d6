// Every preference key the application passes to SharedPrefs, in one place.
#pragma once

#include <QLatin1String>

namespace PrefKeys {

// Integer: 0 production, 1 QA, 2 development; set outside the application.
inline constexpr QLatin1String homeEnvironment("HOME_ENVIRONMENT");
// Integer: 0 Chinese, any other value English.
inline constexpr QLatin1String language("language");
// Text: the signed-in user's session token; kept by the secret service.
// Integer: the signed-in user's id. Only the session and the local database
// read or write these two; everyone else asks the session.
inline constexpr QLatin1String token("token");
inline constexpr QLatin1String userId("userId");
// Text: the signed-in user's phone number and e-mail address.
inline constexpr QLatin1String mobile("mobile");
inline constexpr QLatin1String email("email");
// Boolean: a session by e-mail exists.
inline constexpr QLatin1String emailLogin("emailLogin");
// Boolean: the main window runs (false once closed with its close button).
inline constexpr QLatin1String isRunning("isRunning");
// Boolean: the user sees delayed quotes.
inline constexpr QLatin1String isDelayMarket("is_delay_market");
// Integer: the login mode last used.
inline constexpr QLatin1String loginType("loginType");
// Text: masked e-mail address, account text and e-mail address of the last e-mail login.
inline constexpr QLatin1String loginEmailX("loginEmailX");
inline constexpr QLatin1String loginAccount("loginAccount");
inline constexpr QLatin1String loginEmail("loginEmail");
// Boolean: the login screen's remember-account box is ticked.
inline constexpr QLatin1String rememberAccount("rememberAccount");

}  // namespace PrefKeys
