/*
 * Looks up a stock rate in the splash controller's map on each call, so rates set by
 * replaceRates() count at once.
 */
#include "pages/splash/option_rate.h"

#include "common/tool/rate_util.h"
#include "pages/splash/splash_logic.h"
#include "platform/get.h"

double getOptionRate(const QString& from, const QString& to, const QString& side) {
  const SplashLogic* splash = platform::Get::tryFind<SplashLogic>();
  if (!splash) return 1;
  return rateValue(splash->state().rateMaps, QStringLiteral("RATE_%1_%2_STOCK_%3").arg(from, to, side));
}
