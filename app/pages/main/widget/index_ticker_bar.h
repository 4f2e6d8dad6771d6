// The index tickers of the status bar, painted in one widget: for each index
// of the list, in order, its name, last price, change and change rate.
//
// Quotes move the tickers many times a second, so the bar never relayouts or
// creates widgets for a price: its owner calls update() after each change and
// Qt merges a burst of them into one repaint. Every paint reads the list anew.
//
// A ticker that does not fit whole is not drawn, nor any after it.
//
// Gaps: 20 px before the first ticker and 50 px before each further one;
// 10 px after the name, 6 px between the numbers. The numbers are red when
// the change is above 0 and green otherwise; the change and the rate carry
// "+" when the change is above 0.
#pragma once

#include <QColor>
#include <QList>
#include <QRect>
#include <QWidget>
#include <functional>
#include <memory>

class StockInfo;

class IndexTickerBar : public QWidget {
  Q_OBJECT
 public:
  using Source = std::function<QList<std::shared_ptr<StockInfo>>()>;

  static constexpr int kFirstGap = 20;
  static constexpr int kTickerGap = 50;
  static constexpr int kNameGap = 10;
  static constexpr int kNumberGap = 6;
  static constexpr int kFontSize = 14;

  // The texts and colour of one ticker.
  struct Texts {
    QString name;
    QString price;
    QString change;
    QString rate;
    QColor numberColor;
  };
  // One ticker as it stands in the bar now.
  struct Ticker {
    std::shared_ptr<StockInfo> stock;
    Texts texts;
    QRect rect;  // from the name's left edge to the rate's right edge, full height
  };

  // `source` gives the tickers' records at each paint.
  explicit IndexTickerBar(Source source, QWidget* parent = nullptr);

  static Texts textsOf(const StockInfo& stock);
  // The tickers that fit whole in the bar's current width, laid out.
  QList<Ticker> tickers() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return {0, 0}; }

 signals:
  // A click (press and release) on a ticker.
  void stockClicked(const std::shared_ptr<StockInfo>& stock);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  // The tickers up to the first that would reach past `maxWidth`.
  QList<Ticker> laidOut(int maxWidth) const;
  std::shared_ptr<StockInfo> stockAt(const QPoint& pos) const;

  Source source_;
  std::shared_ptr<StockInfo> pressed_;
};
