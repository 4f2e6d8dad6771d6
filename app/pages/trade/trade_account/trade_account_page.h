// The account panel at the foot of the trade screen's left column: the head
// bar "账户" with the refresh button (logged in only), the account line, and
// either the HKD and CNH current and available principal (logged in) or the
// prompt to log in or to open an account. The account line and the prompts
// are in Chinese in every language.
//
// The panel follows the main window's state ("UserAccount" rebuilds the head
// and the account line, "UnitAsset" the figures). The main window registers
// its controller after building its pages, so the panel binds to it when it
// is first shown if it was not there at construction. The panel's controller
// goes with the panel.
#pragma once

#include <QPointer>
#include <QWidget>

#include "pages/trade/trade_account/trade_account_logic.h"

class MainLogic;
class QLabel;
class QVBoxLayout;
class TdIconButton;

class TradeAccountPage : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kHeight = 260;

  explicit TradeAccountPage(QWidget* parent = nullptr);
  ~TradeAccountPage() override;

  TradeAccountLogic* logic() const { return logic_; }
  TdIconButton* refreshButton() const { return refresh_; }
  QLabel* accountLine() const { return accountLine_; }
  // The grey mark after it: "(未登录)", "(未开户)" or hidden.
  QLabel* accountMark() const { return accountMark_; }
  // The figures or the prompt shown now.
  QWidget* body() const { return body_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void bind();
  // Bound to a main window that is still up.
  bool bound() const;
  void rebuildAccount();
  void rebuildFigures();

  QPointer<MainLogic> main_;
  QPointer<TradeAccountLogic> logic_;
  bool ownsLogic_ = false;
  TdIconButton* refresh_;
  QLabel* accountLine_;
  QLabel* accountMark_;
  QVBoxLayout* bodySlot_;
  QWidget* body_ = nullptr;
};
