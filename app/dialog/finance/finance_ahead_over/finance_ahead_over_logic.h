// The signing dialog's controller: the two boxes, the letter and the
// confirmation of an early termination ({applyId, defaultDraw: 1 withdraw
// afterwards, 2 not}).
//
// Each opening of the dialog makes a fresh controller (the dialog removes
// its own on every close), so the boxes always start unticked.
#pragma once

#include <QString>
#include <functional>

#include "dialog/finance/finance_ahead_over/finance_ahead_over_state.h"
#include "platform/controller.h"
#include "services/api/api_support.h"

class QWidget;

class FinanceAheadOverLogic : public platform::Controller {
  Q_OBJECT
 public:
  // Update identifiers: the part with the two boxes; the confirm button.
  static inline const QString kProtocol = QStringLiteral("aheadOverProtocol");
  static inline const QString kSubmit = QStringLiteral("aheadOverSubmit");

  FinanceAheadOverState& state() { return state_; }

  void getProtocolOne(bool value);
  void getProtocolTwo(bool value);
  // The letter's figures ({applyId}); `onData` gets the reply's `data`.
  void signLevelRecordDetail(qint64 applyId, std::function<void(const api::JsonValue& data)> onData);
  // The letter, opened over the dialog.
  void openLetter(qint64 applyId);
  // Confirms the termination; `onDone` runs after a success.
  void confirmSignLevelRecord(qint64 applyId, std::function<void()> onDone);
  // Removes the controller, then closes the dialog that shows `context`.
  void getOverCancel(QWidget* context);

 private:
  FinanceAheadOverState state_;
};
