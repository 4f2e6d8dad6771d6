// The statements of the dialog: a line above the rows while there are any,
// then 32-high rows in a 320-high scrolling list, each with its date at the
// left and "发送" at the right. A range is shorter than 30 days, so the list
// holds at most one row per day of it.
#pragma once

#include <QList>
#include <QPushButton>
#include <QWidget>
#include <functional>

#include "services/bean/statement_records.h"

class QScrollArea;
class QVBoxLayout;

class StatementListPage : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kListHeight = 320;
  static constexpr int kRowHeight = 32;

  explicit StatementListPage(std::function<void(int index)> onSend, QWidget* parent = nullptr);

  void setStatements(const QList<RespStatement>& statements, bool sending);

  int rowCount() const { return int(buttons_.size()); }
  QPushButton* sendButton(int row) const { return buttons_.value(row); }
  QWidget* separator() const { return separator_; }

 protected:
  void changeEvent(QEvent* event) override;

 private:
  std::function<void(int)> onSend_;
  QWidget* separator_;
  QScrollArea* scroll_;
  QWidget* rows_;
  QVBoxLayout* rowColumn_;
  QList<QPushButton*> buttons_;
};
