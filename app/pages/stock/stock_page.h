// The stock page (page 2 of the main window): the head bar with its toggles,
// the period tabs over the K-line or intraday chart, and on the right the
// instrument's head, quote panel, five-level order book and tick list.
//
// The compact watchlist that stands on the left while its toggle is on is
// handed in by the main shell (setOptionalPanel); without one the chart
// takes the width.
#pragma once

#include <QPointer>
#include <QWidget>

#include "pages/stock/stock_logic.h"
#include "platform/frame.h"

class ElidedLabel;
class QLabel;
class StockQuoteText;
class StockChartStack;
class StockPeriodTabs;
class TdClickImageAndTitleBtn;
class TdIconButton;
class TdStockDetailView;
class TdStockGearMarket;
class TdStockHandicapView;

class StockPage : public QWidget {
  Q_OBJECT
 public:
  explicit StockPage(QWidget* parent = nullptr);
  ~StockPage() override;

  StockLogic& logic() { return logic_; }
  // The compact watchlist, shown at 0.2 of the window's width while the
  // left toggle is on. The page takes ownership.
  void setOptionalPanel(QWidget* panel);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* buildHeadBar();
  QWidget* buildRightPanel();
  void rebuild();
  void rebuildTexts();
  // The tick list: the rows that came since it was last shown, or with
  // `afresh` the whole list.
  void rebuildDetails(bool afresh);
  void rebuildChart();
  // The session's text on one line where the head bar has room for it
  // beside the whole name, else on two smaller lines ("当前场次" over the
  // session), which leaves the name its room.
  void fitSession();
  void order();

  StockLogic& logic_;
  // A pushed quote's texts and chart, redrawn at the next frame once
  // however many quotes arrive.
  platform::NextFrame quoteFrame_;
  QPointer<QWidget> optionalPanel_;
  // The tick-list counts of the state as the list last showed them.
  qint64 detailsPrepended_ = 0;
  qint64 detailsEmptied_ = 0;

  TdIconButton* leftToggle_;
  TdIconButton* optionalToggle_;
  TdIconButton* fullScreenToggle_;
  TdIconButton* rightToggle_;
  QLabel* code_;
  ElidedLabel* name_;
  StockQuoteText* price_;
  StockQuoteText* change_;
  StockQuoteText* percent_;
  QWidget* headBar_ = nullptr;
  QLabel* session_;
  TdClickImageAndTitleBtn* orderButton_;
  StockPeriodTabs* tabs_;
  StockChartStack* charts_;

  QWidget* rightPanel_;
  QWidget* rightDivider_;
  ElidedLabel* headName_;
  QLabel* headCode_;
  StockQuoteText* headPrice_;
  StockQuoteText* headChange_;
  StockQuoteText* headPercent_;
  QLabel* delayTag_;
  QLabel* moneyType_;
  TdStockHandicapView* handicap_;
  TdStockGearMarket* gear_;
  TdStockDetailView* details_;
};
