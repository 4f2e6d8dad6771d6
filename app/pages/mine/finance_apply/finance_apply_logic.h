// The financing application panel's controller. Registering it reads the
// stock trading account's application (the panel is read-only from the
// start when there is one), subscribes to the contract in force and the two
// picks, and loads the house's configuration.
//
// A ratio's lines are looked up afresh on every pick: a ratio the lists give
// no line shows "--", never the previous ratio's line. One press sends one
// application.
#pragma once

#include <QString>

#include "pages/mine/finance_apply/finance_apply_state.h"
#include "platform/controller.h"
#include "utils/eventbus/event_bus.h"

class QWidget;

class FinanceApplyLogic : public platform::Controller {
  Q_OBJECT
 public:
  static inline const QString kPanel = QStringLiteral("financeApplyPanel");
  // Object names of the two boxes, where the pickers are anchored.
  static inline const QString kPeriodKey = QStringLiteral("financePeriodKey");
  static inline const QString kRatioKey = QStringLiteral("financeRatioKey");
  static constexpr int kBoxWidth = 240;
  static constexpr int kBoxHeight = 26;
  static constexpr int kRowHeight = 30;
  static constexpr int kMaxRows = 8;

  FinanceApplyState& state() { return state_; }

  // The picker's height for `entries` entries: a row each, 240 at most.
  static int popHeight(qsizetype entries);

  void onInit() override;
  void onClose() override;

  // Takes the stock trading account and the user's organisation type from
  // the main shell (again after each reload of the user there).
  void readShell();
  void queryFinanceRecord(qint64 id);
  void queryConfigure();
  void showPeriodList(QWidget* context);
  void showRatioList(QWidget* context);
  void replyFinance();

 private:
  void showList(QWidget* context, const QString& key, QWidget* list, qsizetype entries);

  FinanceApplyState state_;
  Subscription streamPopPeriod_;
  Subscription streamPopRatio_;
  Subscription streamEffectFinance_;
};
