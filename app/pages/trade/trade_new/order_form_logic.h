// The controller of an order form. One class serves the four forms: the
// full buy and sell forms of the order-entry box (limit orders over the trade
// socket, and TWAP, VWAP and trigger orders through the business API while
// algorithmic trading is on) and the quick buy and sell forms of the
// quick-order dialog (limit orders only, with the trading account shown).
// The named controllers (TradeNewBuyLogic, QuickNewSellLogic, ...) pick the
// side and the kind of form.
//
// A stock is loaded with two requests, its trading rules and its quote,
// answered in either order; a reply for a stock the form no longer shows is
// dropped. The rules (BuyManager, SellManager, OrderRules) are plain values
// in and out; this class feeds them the form's state and applies what they
// answer.
//
// Submitting hands a ticket of what the form holds to an OrderSubmission,
// which guards, checks, confirms and sends; a submit while one is under way
// is ignored, so a double click sends one order.
#pragma once

#include <QDateTime>
#include <QColor>
#include <QPointer>
#include <QTime>
#include <functional>
#include <memory>

#include "common/color/fixed_colors.h"
#include "pages/trade/trade_new/order_form_state.h"
#include "pages/trade/trade_new/order_submission.h"
#include "platform/controller.h"
#include "utils/eventbus/event_bus.h"

class QKeyEvent;
struct MinChangeModel;
struct TickInfo;

class OrderFormLogic : public platform::Controller {
  Q_OBJECT
 public:
  enum class Side { Buy, Sell };
  enum class Kind { Full, Quick };
  using Clock = std::function<QDateTime()>;

  static constexpr QRgb kBuyColor = TdFixedColors::kRise;
  static constexpr QRgb kSellColor = TdFixedColors::kSellSide;

  OrderFormLogic(Side side, Kind kind);
  ~OrderFormLogic() override;

  OrderFormState& state() { return *state_; }
  const OrderFormState& state() const { return *state_; }
  bool isBuy() const { return side_ == Side::Buy; }
  bool isQuick() const { return kind_ == Kind::Quick; }

  void onInit() override;
  void onClose() override;

  // Where a stock picked in the full form's own search goes: the trade
  // screen, which shows it and hands it back through clickStock(). Without
  // one the form loads the stock itself.
  void setStockRouter(std::function<void(const QString& innerCode)> router) { stockRouter_ = std::move(router); }
  // The time "now" of the window checks (tests fix it).
  void setClock(Clock clock) { clock_ = std::move(clock); }

  // ---- Choosing a stock ------------------------------------------------------
  // The stock of the start-up map under `innerCode` becomes the form's; its
  // rules and quote are loaded.
  void clickStock(const QString& innerCode);
  // A pick in the search field (or Enter on its first hit).
  void getStockData(const std::shared_ptr<StockInfo>& stock);
  void getStockTick(const QString& innerCode);
  void getMinChange();
  // The search field's text was edited.
  void codeAndNameChange();
  void setSearchList(QList<std::shared_ptr<StockInfo>> hits);

  // ---- Fields ------------------------------------------------------------------
  void priceChanged();
  void numberChange(const QString& text);
  void triggerPriceChanged();
  void pricePlusOrReduce(bool up);
  void numberPlusOrReduce(bool up);
  void switchPartIndex(int index);
  void priceTapped(const QString& price);

  // ---- Order kinds and window (full forms) ------------------------------------
  void selectTradeType(int index);
  void selectPriceType(int index);
  void selectMarketType(int index);
  void selectConditionType(int index);
  // The picked time on today's date becomes the window's start (0) or end (1).
  void setWindowTime(int which, const QTime& time);
  void initStartAndEndTime(int stockType);
  void algorithmSwitch();

  // ---- Submit ---------------------------------------------------------------------
  // buyOrder() or sellOrder(): the form's ticket goes to a submission of its
  // own, unless one is under way.
  void submit();
  // What a submit now would send.
  OrderTicket ticket() const;
  // The submission under way, if any.
  OrderSubmission* submission() const { return submission_; }
  // The confirmation's amount line.
  QString getEndPopPrice() const;
  // After a successful order: the order fields empty; stock, rules and kind
  // stay (the quick buy form also drops its margin ratio).
  void cleanData();

  // ---- Keyboard ---------------------------------------------------------------------
  // A key-down of Tab, Enter or an arrow while the form holds the focus.
  bool handleKey(int key);
  bool formHasFocus() const;

  // ---- Figures the view shows -----------------------------------------------------
  // The maximum (buy: what the principal buys; sell: what can be sold).
  // Unknown for a buy whose rate or available principal is unknown.
  std::optional<qint64> maximum() const;
  // Red for a buy, green for a sell.
  QColor sideColor() const;
  // The rules' margin ratio of a buy form, "50%" or "12.50%".
  QString marginRatioText() const;

 private:
  void subscribe();
  void initUserInfo();
  void rulesArrived(const MinChangeModel& rules, bool onlySellable);
  void quoteArrived(const QList<TickInfo>& ticks);
  void configureStockInfo();
  void recalculate();
  // The rate table was filled or replaced: the rate and the figures again.
  void ratesChanged();
  void calculateCanBuyCount();
  void applyStep(const std::optional<StepResult>& step, const OrderVerdict& refusal, platform::TextController& field);
  void queryAlgoTimeConfigure();
  void submissionFinished(OrderSubmission* submission, bool placed);
  void updateAvailableCount();
  std::optional<qint64> positionAvailable() const;
  bool lendingUser() const;
  int stockType() const;
  QString innerCode() const;

  Side side_;
  Kind kind_;
  std::unique_ptr<OrderFormState> state_;
  std::function<void(const QString&)> stockRouter_;
  Clock clock_;
  // Being confirmed, or its reply awaited.
  QPointer<OrderSubmission> submission_;
  // Enter picked a stock in the stock field and gave the focus to the form:
  // the next Tab goes on from the stock field instead of back into it.
  bool tabAfterPick_ = false;

  Subscription streamMarket_;
  Subscription hotKeySubscription_;
  Subscription streamMarginRate_;
  Subscription streamRates_;
  Subscription streamAlgorithmSwitch_;
  Subscription streamPosition_;
};
