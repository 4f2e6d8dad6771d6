// The statement dialog, 360 x 480: the head bar "结单" with the house logo
// and the close icon, the note on the statements' password, the date range
// box and the statements. Only the close icon closes it; a tap beside it
// leaves it open.
//
// Constructing the view registers its controller unless one is registered
// (which then stays and is used); registering loads the list at once.
#pragma once

#include <QPointer>

#include "dialog/mine/mine_statement/mine_statement_logic.h"
#include "widgets/dialog_frame.h"

class QLabel;
class QPushButton;
class StatementListPage;

class MineStatementPage : public DialogFrame {
  Q_OBJECT
 public:
  static constexpr int kWidth = 360;
  static constexpr int kHeight = 480;

  explicit MineStatementPage(QWidget* parent = nullptr);
  ~MineStatementPage() override;

  MineStatementLogic* logic() const { return logic_; }
  QPushButton* dateBox() const { return date_; }
  StatementListPage* list() const { return list_; }

  // Opens the date-range picker on the dialog's range.
  void showDataRangeDialog();

 protected:
  void retranslate() override;

 private:
  void redraw();

  QPointer<MineStatementLogic> logic_;
  QLabel* note_;
  QLabel* rangeText_;
  QPushButton* date_;
  StatementListPage* list_;
};
