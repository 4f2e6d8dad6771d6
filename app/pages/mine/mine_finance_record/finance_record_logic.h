// The financing contract list's controller. Registering it loads the list
// (without the loading overlay) and starts listening for RefreshFinanceRecord,
// on which it reloads. After every load it announces the first contract in
// force (EventFinanceEffect), on which the application panel turns
// read-only.
//
// Money moves here, so:
// - a new selection clears the last trading date at once, and a reply for a
//   contract no longer selected is dropped; without a date the whole-day
//   rule is false (the date-bound buttons take no press);
// - a load clears the selection: no action acts on a row that is gone;
// - one press sends one termination application.
#pragma once

#include <QDateTime>
#include <QString>
#include <functional>

#include "pages/mine/mine_finance_record/finance_record_state.h"
#include "platform/controller.h"
#include "services/api/api_support.h"
#include "utils/eventbus/event_bus.h"

class FinanceOverApply;
class QWidget;

class FinanceRecordLogic : public platform::Controller {
  Q_OBJECT
 public:
  // Update identifiers: the rows, the head bar.
  static inline const QString kList = QStringLiteral("financeRecordList");
  static inline const QString kBar = QStringLiteral("financeRecordBar");

  // The present moment of the whole-day rule.
  using Clock = std::function<QDateTime()>;

  explicit FinanceRecordLogic(Clock now = {});

  FinanceRecordState& state() { return state_; }

  // Tests fix the present moment of this controller (an empty clock is the
  // system's).
  void setClock(Clock now);

  void onInit() override;
  void onClose() override;

  void queryFinanceRecord(bool withLoading = true);
  void onClickModel(int row);

  QString getFirstBtn() const;
  bool getFirstBtnClick() const;
  bool getSecondBtnClick() const;
  bool getThirdBtnClick() const;
  bool judgeTradeDateOneDay() const;

  // The actions of the head bar's buttons; each action button runs the
  // frozen-account guard first.
  void getFirstBtnAction(QWidget* context);
  void getSecondBtnAction();
  void getThirdBtnAction();
  void viewConfirmation();

  // The last trading date of a contract; `onData` gets the whole reply.
  void queryLastTradeDate(qint64 id, std::function<void(const api::JsonValue&)> onReply);

 private:
  void applyForStop();
  void stopLevelRecord(QWidget* overApply);
  // Runs `action` past the frozen-account guard while `id` is still the
  // selected contract.
  void guarded(std::function<void(const RespFinanceRecord&)> action);
  // The expiry-way dialog's answer: the row's wording follows the way.
  void renewalChanged(qint64 id, int way);

  FinanceRecordState state_;
  Clock now_;
  Subscription streamFinance_;
};
