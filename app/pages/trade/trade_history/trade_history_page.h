// The history tab of the trade screen: a notice, the filter row (sub-tab
// radios, name-or-code field, date-range box, "查询" and "导出"; outside
// Chinese the fields and buttons take a row under the radios) and the shown
// sub-tab, each sub-tab built the first time it shows.
#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class TradeHistoryLogic;
class TradeListFilterBar;
class YouButtonPage;

class TradeHistoryPage : public QWidget {
  Q_OBJECT
 public:
  explicit TradeHistoryPage(QWidget* parent = nullptr);

  TradeListFilterBar* filterBar() const { return filterBar_; }
  QLineEdit* codeField() const { return codeField_; }
  QPushButton* dateBox() const { return dateBox_; }
  YouButtonPage* queryButton() const { return query_; }
  YouButtonPage* exportButton() const { return export_; }
  // The sub-tab shown now (built on first showing).
  QWidget* shownSubTab() const;

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void rebuild();
  void retranslate();
  // Puts the fields and buttons beside the radios or on their own row, as
  // the language's texts allow.
  void placeControls();
  QWidget* subTabPage(int index);

  TradeHistoryLogic& logic_;
  QLabel* notice_;
  TradeListFilterBar* filterBar_;
  QWidget* controls_;
  QWidget* controlsLine_;
  QLabel* codeLabel_;
  QLineEdit* codeField_;
  QLabel* dateLabel_;
  QPushButton* dateBox_;
  YouButtonPage* query_;
  YouButtonPage* export_;
  QStackedWidget* subTabs_;
};
