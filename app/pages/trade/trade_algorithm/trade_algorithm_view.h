// The algorithmic-order tab of the trade screen: the kind filter ("全部",
// "TWAP", "VWAP", "Trigger") with the refresh button, and the table of the
// user's algorithmic orders (32 px rows), whose last column holds the actions
// that the order's status allows. A click on a row selects it and shows its
// stock on the trade screen; with the table focused, the arrow keys move the
// selection and scroll to it.
#pragma once

#include <QList>
#include <QWidget>

#include "pages/trade/trade_algorithm/trade_algorithm_model.h"

class QTableView;
class TdIconButton;
class TradeAlgorithmLogic;
template <class T>
class RadioListTileSuper;

class TradeAlgorithmPage : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kRowHeight = 32;


  explicit TradeAlgorithmPage(QWidget* parent = nullptr);

  TradeAlgorithmLogic& logic() { return logic_; }
  QTableView* table() const { return table_; }
  TradeAlgorithmModel* model() const { return model_; }
  // The four filter tiles, by kind.
  const QList<RadioListTileSuper<int>*>& filters() const { return filters_; }
  TdIconButton* refreshButton() const { return refresh_; }
  // Where `action` of row `row` is drawn, in the table's viewport; empty
  // when the row does not offer it.
  QRect actionRect(int row, TradeAlgorithmModel::Action action) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void layColumns();
  void rebuild();
  // 32 px in Chinese, taller in other languages.
  void fitTitleRow();

  TradeAlgorithmLogic& logic_;
  TradeAlgorithmModel* model_;
  QTableView* table_;
  QList<RadioListTileSuper<int>*> filters_;
  TdIconButton* refresh_;
};
