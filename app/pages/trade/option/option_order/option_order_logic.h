// What the four option order dialogs (open, exercise and the change of
// each) share: the exchange rates they reload on opening, the three ways of
// pricing an order with the price field and the average-price time window,
// the checks of that way, and the closing of the dialog.
//
// Each dialog's controller derives from OptionOrderLogic, adds its own
// figures and submission, and is registered with the service locator by its
// page while the dialog is open.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>
#include <optional>

#include "common/tool/rate_util.h"
#include "pages/trade/algo/tool/algo_tool.h"
#include "pages/trade/option/option_order/option_order_events.h"
#include "platform/controller.h"
#include "platform/text_controller.h"
#include "services/bean/option_requests.h"

struct OptionOrderState {
  // The average-price window, "yyyy-MM-dd HH:mm" texts.
  QString windowStart;
  QString windowEnd;
  // The underlying's stock type (1 Hong Kong, 2 US, 3 Shanghai/Shenzhen).
  int stockType = AlgoTool::kAShare;
  // The notional in currency units, grouped by thousands, and the price.
  platform::TextController notional;
  platform::TextController price;
  // Index into OptionOrderLogic::ways().
  int selectedWay = 0;
};

class OptionOrderLogic : public platform::Controller {
  Q_OBJECT
 public:
  enum Way { kLimit = 0, kAverage = 1, kMarket = 2 };
  enum WindowEnd { kStart = 0, kEnd = 1 };

  explicit OptionOrderLogic(AlgoTool::Clock now = [] { return QDateTime::currentDateTime(); });

  // The translation keys of the ways, in index order.
  static const QStringList& ways();

  OptionOrderState& base() { return base_; }
  const OptionOrderState& base() const { return base_; }

  void onInit() override { getTodayRate(); }

  // Queries the exchange rates again; a complete reply replaces the
  // application's rate table as a whole, then ratesReloaded() runs and the
  // dialog is redrawn. A failed or incomplete reply changes nothing.
  void getTodayRate();

  // The window of an option order for `stockType`: start now + 15 minutes,
  // end 14:55 (type 3) or 15:55, both the end when the start is not before it.
  void initStartAndEndTime(int stockType);
  // A pick of the way list; the average way starts from the default window.
  void selectOrderWayType(int index);
  // The picker's time for the window's start or end, on today's date.
  void setWindowTime(WindowEnd which, const QTime& time);
  QTime windowTime(WindowEnd which) const;

  // Closes the dialog (the page removes the controller as it goes).
  void cancel() { emit closeRequested(); }

 signals:
  void closeRequested();

 protected:
  // The stock type the stock list holds under `innerCode`; `fallback` when
  // the stock list lacks it.
  static int stockTypeOf(const QString& innerCode, int fallback);
  // The application's rate table (empty when the splash is not registered).
  static const RateMap& rates();
  // The user id of the preferences (0 when absent).
  static qint64 userId();

  // The checks of the chosen way, in their order: the price (limit way:
  // `emptyPriceKey` for an empty price, `zeroPriceKey` for a price of 0 at
  // 2 decimals or one that is not a number) or the window (average way).
  // Nothing when the way's entries pass.
  std::optional<QString> wayError(const char* emptyPriceKey, const char* zeroPriceKey) const;
  // "HH:mm-HH:mm" of the window.
  QString orderTime() const;
  // The request's pricing: priceType = way + 1, the price with the limit way,
  // the window with the average way; the other key stays unset.
  template <class Request>
  void fillPricing(Request& request) const {
    request.priceType = base_.selectedWay + 1;
    if (base_.selectedWay == kLimit) request.orderPrice = base_.price.text();
    if (base_.selectedWay == kAverage) request.orderTime = orderTime();
  }
  // Shows a server's refusal or a check's message.
  static void toast(const QString& text);
  // Sends an order (open or exercise) or a change. Accepted: the toast
  // "订单申请已提交!" (or "订单修改已提交!"), the dialog closes and `kind` is
  // announced; refused: the server's message, and the dialog stays.
  void sendOrder(const ReqEnquiryApply& request, EventOptionOrderSubmitted::Kind kind);
  void sendChange(const ReqModifyOrder& request, EventOptionOrderSubmitted::Kind kind);

  virtual void ratesReloaded() {}

 private:
  void accepted(const char* messageKey, EventOptionOrderSubmitted::Kind kind);

  AlgoTool algoTool_;
  OptionOrderState base_;
};
