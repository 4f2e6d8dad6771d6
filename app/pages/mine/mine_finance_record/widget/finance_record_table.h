// The financing contract list's table: the column header and the rows, each
// cell taking the share of the width its column's weight gives. Rows are 32
// high in 14 px text with borders left, right and bottom; the selected row
// sits on the highlight ground; the status is drawn in its status colour.
// The rows come from a model over the list's records, painted as they show.
#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QListView>
#include <QStyledItemDelegate>
#include <QWidget>
#include <functional>

#include "services/bean/resp_finance_record.h"

namespace finance_record_table {

constexpr int kRowHeight = 32;

struct Column {
  const char* titleKey;
  int weight;
  // The cell's text of a record.
  QString (*value)(const RespFinanceRecord&);
};
const QList<Column>& columns();
// The cells' rectangles across `width`, by weight.
QList<QRect> cellRects(int width, int top, int height);

}  // namespace finance_record_table

class FinanceRecordHeader : public QWidget {
  Q_OBJECT
 public:
  explicit FinanceRecordHeader(QWidget* parent = nullptr);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

class FinanceRecordModel : public QAbstractListModel {
  Q_OBJECT
 public:
  explicit FinanceRecordModel(QObject* parent = nullptr) : QAbstractListModel(parent) {}
  void setRecords(const QList<RespFinanceRecord>* records);
  // The records changed in place (a selection, a wording).
  void refresh();
  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  const RespFinanceRecord* record(int row) const;

 private:
  const QList<RespFinanceRecord>* records_ = nullptr;
};

class FinanceRecordDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

class FinanceRecordRows : public QListView {
  Q_OBJECT
 public:
  FinanceRecordRows(FinanceRecordModel* model, std::function<void(int row)> onClick, QWidget* parent = nullptr);
  // The rectangle of a row in the viewport.
  QRect rowRect(int row) const;
};
