// The capital-flow tab of the "me" page: a 46-high head row whose controls
// sit at the right ("类型" and the kind button with its arrow, "日期范围"
// and the date box, "查询"), and the record list under it.
//
// Building the view registers its controller unless one is registered
// (which then stays and is used); the page that registered it removes it.
#pragma once

#include <QPointer>
#include <QWidget>

#include "pages/mine/mine_capital_flow/capital_flow_logic.h"

class FlowListPage;
class QLabel;
class QPushButton;

class CapitalFlowPage : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kHeadHeight = 46;

  explicit CapitalFlowPage(QWidget* parent = nullptr);
  ~CapitalFlowPage() override;

  CapitalFlowLogic* logic() const { return logic_; }
  QPushButton* kindButton() const { return kind_; }
  QPushButton* dateBox() const { return date_; }
  QPushButton* queryButton() const { return query_; }
  FlowListPage* list() const { return list_; }

  // Opens the date-range picker on the tab's range.
  void showDataRangeDialog();

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void redraw();

  bool ownsLogic_;
  QPointer<CapitalFlowLogic> logic_;
  QLabel* typeText_;
  QLabel* rangeText_;
  QPushButton* kind_;
  QLabel* arrow_;
  QPushButton* date_;
  QPushButton* query_;
  FlowListPage* list_;
  int listShown_ = -1;
};
