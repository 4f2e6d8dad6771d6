// The "me" page, main page 4 of the main window and the page of "/mine":
// the account overview with the financing application panel beside it in an
// upper band 0.6 of the window's height, then the tab strip (capital flow,
// financing application records, bank cards), a 2-high divider and the
// page of the selected tab, which fills the rest.
//
// The tab pages are built once and kept, so a tab shows what it showed when
// the user comes back to it; only the strip changes the page. The capital
// flow, the financing records, the bank cards and the application panel are
// screens of their own that fill the places kept for them here.
#pragma once

#include <QList>
#include <QWidget>

#include "pages/mine/mine_logic.h"

class ButtonSwitchPage;
class MyAccountPage;
class QStackedWidget;

class MinePage : public QWidget {
  Q_OBJECT
 public:
  static constexpr double kUpperBandShare = 0.6;
  static constexpr int kFinancePanelWidth = 400;
  static constexpr int kTabWidth = 185;
  static constexpr int kTabHeight = 42;

  explicit MinePage(QWidget* parent = nullptr);
  ~MinePage() override;

  MineLogic& logic() { return logic_; }

  QWidget* upperBand() const { return upper_; }
  MyAccountPage* accountPage() const { return account_; }
  // The place of the financing application panel.
  QWidget* financePanel() const { return finance_; }
  ButtonSwitchPage* tabStrip() const { return tabs_; }
  QStackedWidget* tabPages() const { return pages_; }
  // The three tab pages (each kept alive), in strip order.
  const QList<QWidget*>& pageList() const { return pageList_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void fitUpperBand();

  // Whether this page registered the controller (and so removes it).
  bool ownsLogic_;
  MineLogic& logic_;
  QWidget* upper_;
  MyAccountPage* account_;
  QWidget* finance_;
  ButtonSwitchPage* tabs_;
  QStackedWidget* pages_;
  QList<QWidget*> pageList_;
};
