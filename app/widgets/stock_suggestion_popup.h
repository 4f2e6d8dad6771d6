// The card of suggestions that opens under the stock search field: a fixed
// height of 278 px (reached by a 200 ms opening animation), a list of the
// suggested stocks that scrolls, or, when there are none, a centred
// "no results" text. Rows are painted by a delegate over a model, so a
// list of every stock costs no more than the rows in sight.
//
// The card never takes the keyboard focus: the field keeps it and steers the
// list with moveCurrent() and chooseCurrent().
#pragma once

#include <QWidget>
#include <memory>

#include "widgets/stock_matches.h"

class QLabel;
class QListView;
class QVariantAnimation;
class StockInfo;
class StockSuggestionModel;

class StockSuggestionPopup : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kHeight = 278;
  static constexpr int kRadius = 2;
  static constexpr int kOpenMs = 200;
  // The card floats a little above the window: a soft shadow below it.
  static constexpr int kShadowBlur = 12;
  static constexpr int kShadowOffset = 2;

  explicit StockSuggestionPopup(QWidget* parent = nullptr);

  // Replaces the suggestions; the first one becomes the current row.
  void setStocks(StockMatches stocks);
  void setStocks(QList<std::shared_ptr<StockInfo>> stocks) { setStocks(StockMatches::of(std::move(stocks))); }

  // Shows the card (animating its height from nothing when it was hidden)
  // and puts it above its siblings.
  void open();
  void close();
  bool isOpen() const { return isVisible(); }

  // Moves the current row by `delta`, kept within the list.
  void moveCurrent(int delta);
  std::shared_ptr<StockInfo> currentStock() const;
  // Emits chosen() with the current row's stock, when there is one.
  void chooseCurrent();

  // Whether a mouse button went down on the card since the last call;
  // clears the mark. Lets the field keep the card open while a click on a
  // row takes the focus away from it.
  bool takePressMark();

  QListView* listView() const { return list_; }
  QLabel* emptyLabel() const { return empty_; }
  StockSuggestionModel* model() const { return model_; }

 signals:
  void chosen(const std::shared_ptr<StockInfo>& stock);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void showRowsOrEmpty();

  StockSuggestionModel* model_;
  QListView* list_;
  QLabel* empty_;
  QVariantAnimation* opening_;
  bool pressMark_ = false;
};
