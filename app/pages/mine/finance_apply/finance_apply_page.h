// The financing application panel beside the account overview: the title
// strip "融资申请", the form rows (account, currency, period, ratio, annual
// rate, warning and closing line), and — while the panel takes an
// application — the penalty note and "申请". Read-only it shows the
// contract's own values. The content scrolls when the panel is lower.
//
// Building the view registers its controller unless one is registered
// (which then stays and is used); the view removes only the controller it
// registered.
#pragma once

#include <QPointer>
#include <QWidget>

#include "pages/mine/finance_apply/finance_apply_logic.h"

class QLabel;
class OutlinedBox;
class QAbstractButton;
class QScrollArea;

class FinanceApplyPage : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kLabelWidth = 100;

  explicit FinanceApplyPage(QWidget* parent = nullptr);
  ~FinanceApplyPage() override;

  FinanceApplyLogic* logic() const { return logic_; }

  QLabel* account() const { return account_; }
  OutlinedBox* periodBox() const { return periodBox_; }
  OutlinedBox* ratioBox() const { return ratioBox_; }
  QLabel* period() const { return period_; }
  QLabel* ratio() const { return ratio_; }
  QLabel* yearRate() const { return yearRate_; }
  QLabel* warnLine() const { return warnLine_; }
  QLabel* closeLine() const { return closeLine_; }
  QLabel* note() const { return note_; }
  QAbstractButton* applyButton() const { return apply_; }

 protected:
  void changeEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void financePage();
  void redraw();

  bool ownsLogic_;
  QPointer<FinanceApplyLogic> logic_;
  QList<std::pair<QLabel*, const char*>> labels_;
  QLabel* title_ = nullptr;
  QLabel* account_ = nullptr;
  QLabel* currency_ = nullptr;
  OutlinedBox* periodBox_ = nullptr;
  OutlinedBox* ratioBox_ = nullptr;
  QLabel* period_ = nullptr;
  QLabel* ratio_ = nullptr;
  QLabel* periodArrow_ = nullptr;
  QLabel* ratioArrow_ = nullptr;
  QLabel* yearRate_ = nullptr;
  QLabel* warnLine_ = nullptr;
  QLabel* closeLine_ = nullptr;
  QLabel* note_ = nullptr;
  QAbstractButton* apply_ = nullptr;
  QScrollArea* scroll_ = nullptr;
};
