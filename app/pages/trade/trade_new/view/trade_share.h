// The five-level order book beside the order forms: the ask levels (level 5
// at the top, level 1 nearest the middle), a rule, the bid levels (level 1 at
// the top), another rule and the limit-up and limit-down prices. Prices are
// red above the previous close, green below it; a level that is missing or at
// 0 shows "--". A click on a level with a price hands that price, with the
// stock's decimals, to the form. The book is painted: no widget per row.
// Given less than its full height (a short window), its rows and limit row
// draw closer together, down to kMinRowHeight a row.
#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>
#include <functional>

class TradeSharesView : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kLevels = 5;
  static constexpr int kTop = 5;
  static constexpr int kRowHeight = 30;
  static constexpr int kSideMargin = 20;
  static constexpr int kRowInset = 2;  // above and below the row's content
  static constexpr int kGapBeforeRule = 10;
  static constexpr int kGapAfterRule = 15;
  static constexpr int kLimitRowHeight = 45;
  static constexpr int kHeight =
      kTop + 2 * kLevels * kRowHeight + kGapBeforeRule + 1 + kGapAfterRule + kGapAfterRule + 1 + kLimitRowHeight;
  // The closest rows still hold a line of the book's text.
  static constexpr int kMinRowHeight = 20;
  // The limit row is this much taller than a level's row.
  static constexpr int kLimitRowExtra = kLimitRowHeight - kRowHeight;
  static constexpr int kMinHeight = kHeight - (kRowHeight - kMinRowHeight) * (2 * kLevels + 1);

  // The quote the book shows; empty lists and 0 with no stock.
  struct Quote {
    QList<double> askPrices;
    QList<qint64> askQuantities;
    QList<double> bidPrices;
    QList<qint64> bidQuantities;
    double preClose = 0;
    double limitUp = 0;
    double limitDown = 0;
    bool hasStock = false;
  };

  explicit TradeSharesView(std::function<void(const QString&)> onPriceTap, QWidget* parent = nullptr);

  void setQuote(Quote quote, int digits);

  // What a level shows (`ask` level 1 to 5), for the forms' tests.
  struct Level {
    QString label;
    QString price;
    QColor priceColor;
    QString quantity;
  };
  Level level(bool ask, int number) const;
  QRect levelRect(bool ask, int number) const;
  // Where the limit-up and limit-down prices are drawn.
  QRect limitRowRect() const;
  QString limitUpText() const { return limitText(quote_.limitUp); }
  QString limitDownText() const { return limitText(quote_.limitDown); }

  QSize sizeHint() const override { return {260, kHeight}; }
  QSize minimumSizeHint() const override { return {0, kMinHeight}; }
  // A level's row height at the book's present height.
  int rowHeight() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  std::optional<double> priceAt(bool ask, int number) const;
  QString limitText(double price) const;

  std::function<void(const QString&)> onPriceTap_;
  Quote quote_;
  int digits_ = 2;
};
