// The financing-expiry reminder: a panel 350 px wide and at least 186 px high
// under a BaseDialogTitleBar "提示", saying when the financing contract
// expires, with "不再提醒" (stop reminding of this contract) and "知道了"
// (close). Creating it registers a FinanceRemindDialogLogic with the service
// locator; the registration goes with the page.
//
// The English message runs longer than the Chinese one: the panel then grows
// in height rather than cutting the text off.
#pragma once

#include <QPointer>

#include "pages/main/widget/finance_remind_dialog_logic.h"
#include "widgets/dialog_frame.h"

class BaseDialogTitleBar;
class QAbstractButton;
class QLabel;

class FinanceRemindDialogPage : public DialogFrame {
  Q_OBJECT
 public:
  static constexpr int kWidth = 350;
  static constexpr int kHeight = 186;

  // `expireDate` as stored with the trading account; `applyId` is the
  // contract the reminder is about.
  FinanceRemindDialogPage(const QString& expireDate, qint64 applyId, QWidget* parent = nullptr);
  ~FinanceRemindDialogPage() override;

  // Opens the reminder on the overlay layer; a click beside it does not close
  // it. nullptr when there is no overlay.
  static FinanceRemindDialogPage* open(const QString& expireDate, qint64 applyId);

  // The message in the current language.
  static QString messageText(const QString& expireDate);

  FinanceRemindDialogLogic* logic() const { return logic_; }
  QString message() const;
  QAbstractButton* closeButton() const;
  QAbstractButton* noRemindButton() const;
  QAbstractButton* gotItButton() const;

  QSize sizeHint() const override;

 private:
  void retranslate() override;

  QString expireDate_;
  qint64 applyId_;
  QPointer<FinanceRemindDialogLogic> logic_;
  BaseDialogTitleBar* titleBar_;
  QLabel* message_;
  YouButtonPage* noRemind_;
  YouButtonPage* gotIt_;
};
