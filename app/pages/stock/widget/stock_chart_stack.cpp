/*
 * Keeps an empty page and up to two charts, and on each showFeed() call picks one by the tab and
 * by whether the feed holds that tab's input.
 */
#include "pages/stock/widget/stock_chart_stack.h"

#include "pages/stock/stock_chart_feed.h"

StockChartStack::StockChartStack(const QString& prefix, KxKLineChart::Options kLineOptions,
                                 KxMinuteLineChart::Options minuteOptions, QWidget* parent)
    : QStackedWidget(parent),
      prefix_(prefix),
      kLineOptions_(kLineOptions),
      minuteOptions_(minuteOptions),
      noChart_(new QWidget(this)) {
  // The first page added becomes the current one, so the empty box shows until showFeed() finds an
  // input.
  addWidget(noChart_);
}

void StockChartStack::showFeed(int tab, const StockChartFeed& feed) {
  if (tab != 0 && feed.kLineParam()) {
    if (!kLineChart_) {
      kLineChart_ = new KxKLineChart(*feed.kLineParam(), kLineOptions_, this);
      kLineChart_->setObjectName(prefix_ + QStringLiteral("KLineChart"));
      addWidget(kLineChart_);
    } else {
      kLineChart_->setParam(*feed.kLineParam());
    }
    setCurrentWidget(kLineChart_);
  } else if (tab == 0 && feed.minuteParam()) {
    if (!minuteChart_) {
      minuteChart_ = new KxMinuteLineChart(*feed.minuteParam(), minuteOptions_, this);
      minuteChart_->setObjectName(prefix_ + QStringLiteral("MinuteChart"));
      addWidget(minuteChart_);
    } else {
      minuteChart_->setParam(*feed.minuteParam());
    }
    setCurrentWidget(minuteChart_);
  } else {
    // A chart already built stays in the stack with its last input, and is reused once the feed
    // has one again.
    setCurrentWidget(noChart_);
  }
}
