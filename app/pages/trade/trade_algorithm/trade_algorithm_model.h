// The algorithmic orders as a table: one row per order of the controller's
// list, the twelve columns of the tab (the last holds the row's actions,
// drawn and hit by TradeAlgorithmActionDelegate). Missing values read "".
#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <memory>

#include "services/bean/resp_algorithm_list.h"

class TradeAlgorithmLogic;

class TradeAlgorithmModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  enum Column { Algo, Name, Code, Side, Price, Quantity, Start, End, OrderRate, FillRate, Status, Actions, ColumnCount };
  // The row's actions, in the order they are shown.
  enum class Action { Details, Orders, Stop, StopAndCancel };

  explicit TradeAlgorithmModel(TradeAlgorithmLogic& logic, QObject* parent = nullptr);

  // Flex share of a column, or its fixed width in px (fixed() true); the
  // actions column is wider outside Chinese.
  static int share(int column);
  static bool fixed(int column);
  static QString titleKey(int column);
  static Qt::Alignment alignmentOf(int column);
  static QList<Action> actionsOf(const TradeAlgorithmDetail& row);
  static QString actionKey(Action action);
  static QColor actionColor(Action action);

  // A row of its own: the caller may keep it across a reload, which
  // replaces the controller's list.
  std::shared_ptr<TradeAlgorithmDetail> rowAt(int row) const;
  // The controller's rows changed: everything is read again.
  void reload();

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  TradeAlgorithmLogic& logic_;
};
