#include "dialog/mine/mine_today_rate/today_rate_logic.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include "common/tool/rate_util.h"
// Today's rates replace the start-up rate table, which the splash controller
// keeps for the whole process; this dialog's place is fixed under dialog/.
#include "pages/splash/splash_logic.h"
#include "platform/get.h"
#include "platform/toaster.h"
#include "services/api/market_api.h"
#include "widgets/td_dialog_layer.h"

void TodayRateLogic::onInit() { getTodayRate(); }

void TodayRateLogic::getTodayRate() {
  MarketApi::queryRate(
      this,
      [this](const RespRate& reply) {
        RateMap fresh = rateMapOf(reply.data);
        // A usable value only: an empty or unreadable one is as unknown to
        // the row as a missing one.
        const auto take = [&fresh](std::optional<QString>& field, const char* name) {
          const QString key = QString::fromLatin1(name);
          if (rateValue(fresh, key)) field = fresh.find(key)->value;
        };
        take(state_.hkdBuy, "RATE_CNY_HKD_STOCK_BUY");
        take(state_.cnhBuy, "RATE_CNY_CNH_STOCK_BUY");
        take(state_.hkdSell, "RATE_CNY_HKD_STOCK_SELL");
        take(state_.cnhSell, "RATE_CNY_CNH_STOCK_SELL");
        if (auto* splash = platform::Get::tryFind<SplashLogic>()) splash->replaceRates(std::move(fresh));
        update({kRows});
      },
      [](const BaseResponse& reply) { platform::Toaster::toast(reply.msg); });
}

void TodayRateLogic::getTodayRateCancel(QWidget* context) {
  QPointer<QWidget> dialog = context;
  platform::Get::removeIfSame(this);
  if (dialog) TdDialogLayer::close(dialog);
}

void TodayRateLogic::keyBoardDisappear() {
  if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
}
