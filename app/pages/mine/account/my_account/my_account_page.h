// The account overview, the upper left of the "me" page: the header bar, the
// annual-review banner (or a 7-high gap), the account card, the HKD and CNH
// asset table and, while logged in, the action row. It owns no data: it
// shows the main shell's state.
//
// "UserAccount" rebuilds the header, the banner, the card and the action row;
// "UnitAsset" puts new figures into the asset table's value labels and the
// card's total principal, at most once per frame however many announcements
// come in between (a moving price of a held stock announces "UnitAsset" on
// each quote).
//
// The main window registers its controller after building its pages, so the
// overview binds to it when first shown if it was not there when built; its
// controller goes with it.
#pragma once

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "pages/mine/account/my_account/my_account_logic.h"

class MainLogic;
class MyAccountForPage;
class MyOperationPage;
class MyRefreshPage;
class MyTitleShowPage;
class QVBoxLayout;

class MyAccountPage : public QWidget {
  Q_OBJECT
 public:
  // The shortest time between two redraws of the figures.
  static constexpr int kFrameMs = 16;

  explicit MyAccountPage(QWidget* parent = nullptr);
  ~MyAccountPage() override;

  MyAccountLogic* logic() const { return logic_; }
  MyRefreshPage* header() const { return header_; }
  // The banner, or nullptr while there is no annual review to show.
  QWidget* banner() const { return banner_; }
  MyAccountForPage* card() const { return card_; }
  MyTitleShowPage* assetTable() const { return table_; }
  MyOperationPage* actions() const { return actions_; }
  // How often the figures were redrawn (for the redraw-rate checks).
  int figureRedraws() const { return figureRedraws_; }
  // Whether a redraw of the figures waits for the next frame.
  bool figuresDue() const { return frame_.isActive(); }

 protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void bind();
  bool bound() const;
  void rebuildAccount();
  void scheduleFigures();
  void redrawFigures();

  QPointer<MainLogic> main_;
  QPointer<MyAccountLogic> logic_;
  bool ownsLogic_ = false;
  QVBoxLayout* userSlot_;
  QWidget* userPart_ = nullptr;
  MyRefreshPage* header_ = nullptr;
  QWidget* banner_ = nullptr;
  MyAccountForPage* card_ = nullptr;
  MyTitleShowPage* table_;
  QVBoxLayout* actionSlot_;
  MyOperationPage* actions_ = nullptr;
  QTimer frame_;
  int figureRedraws_ = 0;
};
