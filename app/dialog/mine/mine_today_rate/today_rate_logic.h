// The today's-rate dialog's controller: fetches the rates as soon as it is
// registered, and on success replaces the application's rate table (the
// splash's rateMaps) as a whole, in one assignment, by the reply's table
// (the first entry of a name wins). A rate the reply lacks is then unknown
// everywhere: its figures show "--" rather than converting at some rate.
// A failed fetch shows the reply's message and changes nothing.
#pragma once

#include <QString>

#include "dialog/mine/mine_today_rate/today_rate_state.h"
#include "platform/controller.h"

class QWidget;

class TodayRateLogic : public platform::Controller {
  Q_OBJECT
 public:
  // The update identifier of the rows.
  static inline const QString kRows = QStringLiteral("todayRate");

  TodayRateState& state() { return state_; }

  void onInit() override;
  void getTodayRate();
  // Removes the controller from the locator, then closes the dialog that
  // shows `context`.
  void getTodayRateCancel(QWidget* context);
  // Takes the keyboard focus from the control that has it.
  void keyBoardDisappear();

 private:
  TodayRateState state_;
};
