// One submit of an order form, from the frozen-account guard to the server's
// answer. The form builds an OrderTicket of what it holds when the client
// submits and hands it over; the submission then runs on its own:
//   guard -> trading time -> the side's checks -> confirmation -> send -> reply,
// a limit order over the trade socket, an algorithmic one (TWAP, VWAP,
// Trigger) through the business API after its window and sub-order checks.
// Refusals, the server's answer and the success toast are shown here.
//
// Whether the stock trades now is the house's answer for the moment it was
// asked, and the form asked when the stock was picked: a form opened in a
// break would refuse every order after the open, one opened in session
// would take orders past the close. So each submit asks the stock's rules
// again and checks the time with their flag; every other rule stays the one
// the form's figures were made with. When that answer fails, the flag the
// form holds decides.
//
// It ends exactly once with finished(): `placed` when the server took the
// order, false when the account was frozen, a check refused, the
// confirmation was closed unsent, or the server or the connection failed.
// What is confirmed is what is sent: the ticket, not the form as it may
// have become meanwhile. A reply that comes after the end changes nothing.
//
// The form owns it while it is under way and asks for no second one before
// it ends, so a double click sends one order.
#pragma once

#include <QColor>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "pages/trade/trade_new/manager/order_rules.h"
#include "services/bean/resp_algo_time_configure.h"
#include "services/bean/stock_info.h"
#include "utils/socket/order_reply.h"

class QWidget;

// What a form submits.
struct OrderTicket {
  bool buy = true;
  // The quick forms: limit orders only; the quick buy form shows the
  // quantity of its confirmation without separators.
  bool quick = false;
  // None before a stock was picked (the checks refuse it).
  std::shared_ptr<StockInfo> stock;
  OrderFigures figures;
  // What the checks hold the quantity to: the buy form's maximum, or what
  // the sell form can sell; unknown for a buy without its rate.
  std::optional<qint64> maximum = 0;
  // The client may sell with securities lending (no odd-share rule).
  bool lendingUser = false;
  QColor sideColor;
  QString amountLine;  // the confirmations' amount line

  // Algorithmic kinds; typeIndex 0 is a limit order.
  int typeIndex = 0;
  QString typeName;         // as listed: "TWAP", "VWAP", "Trigger"
  QString rivalLevelKey;    // translation key of the rival level (market price)
  QString conditionKey;     // translation key of the trigger condition
  int conditionIndex = 0;   // 0 ">", 1 ">=", 2 "<", 3 "<="
  QString triggerPriceText;
  QString startTime;  // "yyyy-MM-dd HH:mm"
  QString endTime;
  int stockType = 0;
  std::optional<AlgoTimeInfo> algoTimeInfo;
  // "now" of the window checks, read when they run.
  std::function<QDateTime()> clock;

  bool isAlgorithmic() const { return typeIndex != OrderRules::kLimitOrder; }
};

// Shows a refusal as a toast, its "%s" filled.
void toastRefusal(const OrderRefusal& refusal);

class OrderSubmission : public QObject {
  Q_OBJECT
 public:
  OrderSubmission(OrderTicket ticket, QObject* parent);
  ~OrderSubmission() override;

  const OrderTicket& ticket() const { return ticket_; }
  bool isFinished() const { return finished_; }

  // Runs the guard; the rest follows from its answer. Once only.
  void start();

 signals:
  // Emitted once, last: the submission does nothing after it.
  void finished(bool placed);

 private:
  void askTradingTime();
  void judgeAndConfirm();
  bool judge() const;
  void confirmLimit();
  void confirmAlgorithmic();
  // The confirmation on screen; the submission ends when it closes unsent.
  void awaitConfirmation(QWidget* dialog);
  // The confirmed order goes out with the loading indicator: false (and
  // the end) without a stock.
  bool startSending();
  void sendLimit(qint64 quantity);
  void sendAlgorithmic(qint64 quantity);
  void limitReplied(const OrderReply& reply);
  void addStockOptional() const;
  void finish(bool placed);

  OrderTicket ticket_;
  bool started_ = false;
  // The confirmed order is on its way: its dialog closing ends nothing.
  bool sending_ = false;
  bool finished_ = false;
  QPointer<QWidget> confirmation_;
};
